#pragma once
// Whether the saved data is safe, as the player must hear of it.
//
// Every flush of the store records its outcome here, whichever thread ran
// it. The main thread takes the news once a frame and tells the player when
// the outcome differs from what the player last heard: a failure once, and
// once more when saving works again. A failure mended before anyone looked
// is no news. The program's exit status at the end is
// taken from the last outcome, so a run whose final flush failed does not
// end as a success.
#include <string>

#include "engine/kv_store.hpp"

namespace save {

class PersistenceStatus {
 public:
  enum class NewsKind { None, Failed, Recovered };
  struct News {
    NewsKind kind = NewsKind::None;
    std::string error;  // why the write failed, for Failed
  };

  // Safe from any thread.
  static void Record(const engine::SaveResult& result);
  static bool LastWriteFailed();
  // Empty when the last write succeeded.
  static std::string LastError();
  // What the player has not heard yet; taking it clears it.
  static News TakeNews();
  // Forgets everything (tests, a new store).
  static void Reset();
};

}  // namespace save
