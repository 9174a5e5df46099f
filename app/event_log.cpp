/*
 * Turns each delivered event into a line of JSON and writes it to a file or standard output. Open
 * registers OnDelivery with the event queue; from there FormatLine lets the event visit its fields
 * through JsonFields, which asks NameOf for the name of an object. Names and numbers live in
 * tables that outlast the objects, so a destroyed one can still be named. The line and name
 * buffers are shared and reused, so one line must be finished before the next begins.
 */
#include "app/event_log.hpp"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

#include "core/events/car_events.hpp"
#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/time.hpp"

namespace app {
namespace {

void AppendEscaped(std::string& out, std::string_view s) {
  out += '"';
  for (char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        // Compared as unsigned, because where char is signed the bytes of UTF-8 text from 0x80 up
        // are negative and would be escaped as control characters.
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
          out += buf;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

template <class Integer>
void AppendInteger(std::string& out, Integer v) {
  // The longest 64-bit value takes 20 characters with its sign. to_chars writes no terminator, so
  // the end pointer bounds the text.
  char buf[24];
  const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  out.append(buf, end);
}

void AppendNumber(std::string& out, double v) {
  // JSON has no notation for NaN or infinity.
  if (!std::isfinite(v)) {
    out += "null";
    return;
  }
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4f", v);
  out += buf;
}

class JsonFields final : public Ondrel::FieldVisitor {
 public:
  JsonFields(std::string& out, std::string& name, EventLog& names) : out_(out), name_(name), names_(names) {}
  void Int(std::string_view n, int32_t v, bool) override { AppendInteger(Key(n), v); }
  void Float(std::string_view n, float v, bool) override { AppendNumber(Key(n), v); }
  void Bool(std::string_view n, bool v, bool) override { Key(n) += v ? "true" : "false"; }
  void String(std::string_view n, std::string_view v, bool) override { AppendEscaped(Key(n), v); }
  void Enum(std::string_view n, int32_t, std::string_view valueName, bool) override { AppendEscaped(Key(n), valueName); }
  void Vector2(std::string_view n, engine::Vec2 v) override {
    Key(n) += '[';
    AppendNumber(out_, v.x);
    out_ += ',';
    AppendNumber(out_, v.y);
    out_ += ']';
  }
  void Vector3(std::string_view n, engine::Vec3 v) override {
    Key(n) += '[';
    AppendNumber(out_, v.x);
    out_ += ',';
    AppendNumber(out_, v.y);
    out_ += ',';
    AppendNumber(out_, v.z);
    out_ += ']';
  }
  // NameOf may number the object as a side effect, so the order in which fields are visited
  // decides the numbers. It fills name_ and leaves the line alone, so the key can still be written
  // after it.
  void Object(std::string_view n, engine::ObjectId id) override {
    if (names_.NameOf(id, name_))
      AppendEscaped(Key(n), name_);
    else
      Key(n) += "null";
  }
  void StringMap(std::string_view n, const AnalyticsParameters& m) override {
    Key(n) += '{';
    // The nested object needs its own flag: first_ was already cleared by the key of the map
    // itself.
    bool first = true;
    for (const auto [k, v] : m) {
      if (!first) out_ += ',';
      first = false;
      AppendEscaped(out_, k);
      out_ += ':';
      AppendEscaped(out_, v);
    }
    out_ += '}';
  }
  void Opaque(std::string_view n) override { Key(n) += "null"; }

 private:
  // Writes the comma, the name and the colon, then returns the line for the value. Call it exactly
  // once per field, or the commas no longer match.
  std::string& Key(std::string_view n) {
    if (!first_) out_ += ',';
    first_ = false;
    AppendEscaped(out_, n);
    out_ += ':';
    return out_;
  }
  std::string& out_;
  std::string& name_;  // the log's, kept for its capacity
  EventLog& names_;
  bool first_ = true;
};

}  // namespace

bool EventLog::Open(const std::string& path, std::string& error) {
  ownsFile_ = path != "-";
  file_ = ownsFile_ ? std::fopen(path.c_str(), "wb") : stdout;
  if (!file_) {
    error = "cannot write the event log " + path + ": " + std::strerror(errno);
    return false;
  }
  // A line per event, hundreds a second: written in large blocks (the C
  // library's own buffer is 1 KB in the web build, where each write is a
  // call out to the host's file system). Standard output keeps its own
  // buffering, since a reader follows it as the run goes.
  // The buffer is the log's own: some C libraries ignore a size without one.
  if (ownsFile_) {
    // setvbuf has to come before any other operation on the stream, and the buffer has to live
    // until fclose.
    if (!buffer_) buffer_ = std::make_unique<char[]>(kFileBufferBytes);
    std::setvbuf(file_, buffer_.get(), _IOFBF, kFileBufferBytes);
  }
  // Grown now, so that a line or the naming of a new object allocates
  // nothing while the game plays.
  line_.reserve(kLineBytes);
  objectName_.reserve(kNameBytes);
  names_.reserve(kExpectedNames);
  nameText_.reserve(kExpectedNames * 32);
  owners_.reserve(kExpectedObjects);
  named_.reserve(kExpectedObjects);
  // Registered last, once the file and the buffers are ready; a failed Open returns earlier and
  // leaves no observer behind.
  Ondrel::Internal::EventQueue::SetDeliveryObserver(&EventLog::OnDelivery, this);
  observing_ = true;
  return true;
}

EventLog::~EventLog() { Close(); }

bool EventLog::Close() {
  // Only a log that registered itself clears the observer, so closing one that never opened does
  // not silence another.
  if (observing_) Ondrel::Internal::EventQueue::SetDeliveryObserver(nullptr, nullptr);
  observing_ = false;
  // Lines may still sit in the buffer, so a full disk may show only here. Standard output is
  // flushed but left open for the rest of the program.
  if (file_ && (ownsFile_ ? std::fclose(file_) : std::fflush(file_)) != 0) failed_ = true;
  file_ = nullptr;
  return !failed_;
}

const std::string& EventLog::FormatLine(const Ondrel::AbstractEvent& event, long long frame, double time) {
  std::string& line = line_;
  line.clear();
  line += "{\"frame\":";
  AppendInteger(line, frame);
  line += ",\"time\":";
  AppendNumber(line, time);
  line += ",\"event\":";
  AppendEscaped(line, event.TypeName());
  line += ",\"fields\":{";
  JsonFields fields(line, objectName_, *this);
  event.VisitFields(fields);
  line += "}}";
  return line;
}

// A component is named by the scene object it sits on.
EventLog::Named& EventLog::Record(const engine::Tracked& object) {
  const engine::Tracked* owner = &object;
  if (const auto* component = dynamic_cast<const engine::Component*>(&object); component && component->Owner())
    owner = component->Owner();
  const bool sceneObject = dynamic_cast<const engine::GameObject*>(owner) != nullptr;
  // A component's id leads to its owner's id, and an owner's id to itself, so NameOf can still
  // find the name after either is destroyed.
  owners_[Key(object.Id())] = Key(owner->Id());
  // References into an unordered_map survive rehashing and entries are never erased, so callers
  // may keep this one.
  Named& named = named_[Key(owner->Id())];
  const std::string_view name = owner->DisplayName();
  // A new entry holds UINT32_MAX, so the range test must come before NameAt. The comparison also
  // picks up an object renamed since.
  if (named.name >= names_.size() || NameAt(named.name) != name) named.name = Intern(name);
  if (sceneObject && named.number == 0) named.number = nextNumber_++;
  return named;
}

// Keeps offset and length rather than a view, since nameText_ may move as it grows. "Sedan" then
// "Van" give {0, 5} and {5, 3}.
uint32_t EventLog::Intern(std::string_view name) {
  for (uint32_t i = 0; i < names_.size(); ++i)
    if (NameAt(i) == name) return i;
  names_.push_back({static_cast<uint32_t>(nameText_.size()), static_cast<uint32_t>(name.size())});
  nameText_ += name;
  return static_cast<uint32_t>(names_.size() - 1);
}

// Gives a fresh number unless Record has just given one. With nextNumber_ at 17, a new car gets 17
// from Record and keeps it; when the same object spawns again, Record changes nothing and it
// becomes 18. A number of 0 stays, as that object is named plainly.
void EventLog::Renumber(engine::ObjectId id) {
  const engine::Tracked* object = engine::ObjectRegistry::Resolve(id);
  if (!object) return;
  const uint32_t before = nextNumber_;
  Named& named = Record(*object);
  if (named.number != 0 && nextNumber_ == before) named.number = nextNumber_++;  // not numbered just now
}

bool EventLog::NameOf(engine::ObjectId id, std::string& out) {
  const Named* named = nullptr;
  if (const engine::Tracked* object = engine::ObjectRegistry::Resolve(id)) {
    // A live object goes through Record, which refreshes its name; a destroyed one gets the last
    // name recorded.
    named = &Record(*object);
  } else if (auto owner = owners_.find(Key(id)); owner != owners_.end()) {
    auto it = named_.find(owner->second);
    if (it != named_.end()) named = &it->second;
  }
  if (!named) return false;
  out = NameAt(named->name);
  if (named->number != 0) {
    out += '#';
    AppendInteger(out, named->number);
  }
  return true;
}

void EventLog::OnDelivery(void* context, const Ondrel::AbstractEvent& e) {
  auto* self = static_cast<EventLog*>(context);
  if (!self->file_ || dynamic_cast<const Ondrel::EventProcessed*>(&e)) return;
  // Done before the line is formatted, so that the spawn's own line already carries the new
  // number.
  if (const auto* spawned = dynamic_cast<const CarSpawned*>(&e)) self->Renumber(spawned->Car.IdOf());
  self->FormatLine(e, engine::Time::FrameCount(), engine::Time::GameTime());
  std::string& line = self->line_;
  line += '\n';
  // A short write marks the log as failed for good, which Close reports; later lines are still
  // attempted.
  if (std::fwrite(line.data(), 1, line.size(), self->file_) != line.size()) self->failed_ = true;
  ++self->lines_;
}

}  // namespace app
