#include "app/event_log.hpp"

#include <cerrno>
#include <cmath>
#include <cstring>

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

void AppendNumber(std::string& out, double v) {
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
  explicit JsonFields(std::string& out) : out_(out) {}
  void Int(std::string_view n, int32_t v, bool) override { Key(n) += std::to_string(v); }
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
  void Object(std::string_view n, engine::ObjectId id) override {
    const engine::Tracked* t = engine::ObjectRegistry::Resolve(id);
    if (t)
      AppendEscaped(Key(n), t->DisplayName());
    else
      Key(n) += "null";
  }
  void StringMap(std::string_view n, const std::map<std::string, std::string>& m) override {
    Key(n) += '{';
    bool first = true;
    for (auto& [k, v] : m) {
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
  std::string& Key(std::string_view n) {
    if (!first_) out_ += ',';
    first_ = false;
    AppendEscaped(out_, n);
    out_ += ':';
    return out_;
  }
  std::string& out_;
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
  Ondrel::Internal::EventQueue::SetDeliveryObserver(&EventLog::OnDelivery, this);
  observing_ = true;
  return true;
}

EventLog::~EventLog() { Close(); }

bool EventLog::Close() {
  if (observing_) Ondrel::Internal::EventQueue::SetDeliveryObserver(nullptr, nullptr);
  observing_ = false;
  if (file_ && (ownsFile_ ? std::fclose(file_) : std::fflush(file_)) != 0) failed_ = true;
  file_ = nullptr;
  return !failed_;
}

std::string EventLog::FormatLine(const Ondrel::AbstractEvent& event, long long frame, double time) {
  std::string line;
  line.reserve(160);
  line += "{\"frame\":";
  line += std::to_string(frame);
  line += ",\"time\":";
  AppendNumber(line, time);
  line += ",\"event\":";
  AppendEscaped(line, event.TypeName());
  line += ",\"fields\":{";
  JsonFields fields(line);
  event.VisitFields(fields);
  line += "}}";
  return line;
}

void EventLog::OnDelivery(void* context, const Ondrel::AbstractEvent& e) {
  auto* self = static_cast<EventLog*>(context);
  if (!self->file_ || dynamic_cast<const Ondrel::EventProcessed*>(&e)) return;
  std::string line = FormatLine(e, engine::Time::FrameCount(), engine::Time::GameTime());
  line += '\n';
  if (std::fwrite(line.data(), 1, line.size(), self->file_) != line.size()) self->failed_ = true;
  ++self->lines_;
}

}  // namespace app
