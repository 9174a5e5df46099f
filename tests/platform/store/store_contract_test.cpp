// What every backend promises, shown on the in-memory store and on the file
// store (reopened from disk after each save).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/kv_store.hpp"
#include "platform/store/file_store.hpp"
#include "temp_dir.hpp"

namespace {

// Both backends offer the same two calls: Store() for the first writes and Reopened() for what a
// restart would find. This one has nothing to reload, so both give the same object.
struct MemoryBackend {
  engine::MemoryStore store;
  engine::KeyValueStore& Store() { return store; }
  engine::KeyValueStore& Reopened() { return store; }
};

// dir has to be declared before store: members are built in order and the store opens dir.Path().
// They are destroyed in reverse, so the store goes while its folder still exists.
struct FileBackend {
  TempDir dir;
  std::unique_ptr<platform::FileStore> store = std::make_unique<platform::FileStore>(dir.Path());
  engine::KeyValueStore& Store() { return *store; }
  // Saves, then puts a store loaded from disk in place of the old one. The old object is
  // destroyed, so a reference from Store() or an earlier Reopened() must not be used afterwards.
  engine::KeyValueStore& Reopened() {
    EXPECT_TRUE(store->Save().Ok());
    store = std::make_unique<platform::FileStore>(dir.Path());
    EXPECT_EQ(store->Notice(), "");
    return *store;
  }
};

template <class Backend>
class StoreContract : public ::testing::Test {
 protected:
  Backend backend;
};

using Backends = ::testing::Types<MemoryBackend, FileBackend>;
TYPED_TEST_SUITE(StoreContract, Backends);

}  // namespace

TYPED_TEST(StoreContract, TypedValuesRoundTrip) {
  // this-> is needed because backend belongs to a base class that depends on the type parameter.
  engine::KeyValueStore& s = this->backend.Store();
  s.SetInt("int", std::numeric_limits<int32_t>::min());
  s.SetFloat("float", 0.1f);
  s.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  s.SetFloat("inf", -std::numeric_limits<float>::infinity());
  s.SetString("text", "line\nbreak \"quoted\" é");
  s.SetString("empty", "");
  engine::KeyValueStore& r = this->backend.Reopened();
  EXPECT_EQ(r.GetInt("int", 0), std::numeric_limits<int32_t>::min());
  // Compared exactly: the saved text must hold enough digits to give back the same float.
  EXPECT_EQ(r.GetFloat("float", 0), 0.1f);
  EXPECT_TRUE(std::isnan(r.GetFloat("nan", 0)));
  EXPECT_EQ(r.GetFloat("inf", 0), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(r.GetString("text", ""), "line\nbreak \"quoted\" é");
  // An empty string is a stored value and not an absent key, so the read must not give the
  // default.
  EXPECT_TRUE(r.HasKey("empty"));
  EXPECT_EQ(r.GetString("empty", "default"), "");
}

TYPED_TEST(StoreContract, AReadOfAnotherTypeOrAnAbsentKeyGivesTheDefault) {
  engine::KeyValueStore& s = this->backend.Store();
  s.SetString("key", "text");
  EXPECT_EQ(s.GetInt("key", 7), 7);
  EXPECT_EQ(s.GetFloat("key", 1.5f), 1.5f);
  EXPECT_EQ(s.GetString("absent", "d"), "d");
  s.SetInt("key", 3);  // a write of another type replaces the entry
  engine::KeyValueStore& r = this->backend.Reopened();
  EXPECT_EQ(r.GetInt("key", 0), 3);
  EXPECT_EQ(r.GetString("key", "gone"), "gone");
}

TYPED_TEST(StoreContract, DeletionsLast) {
  engine::KeyValueStore& s = this->backend.Store();
  s.SetInt("a", 1);
  s.SetInt("b", 2);
  s.DeleteKey("a");
  s.DeleteKey("never there");
  engine::KeyValueStore& r = this->backend.Reopened();
  EXPECT_FALSE(r.HasKey("a"));
  EXPECT_EQ(r.GetInt("b", 0), 2);
  r.DeleteAll();
  engine::KeyValueStore& cleared = this->backend.Reopened();
  EXPECT_FALSE(cleared.HasKey("b"));
}
