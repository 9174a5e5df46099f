#pragma once
// The browser-storage calls that local_storage_store.cpp defines in
// JavaScript (EM_JS), for other users of localStorage in the platform layer.
#ifdef __EMSCRIPTEN__

extern "C" {
// 0 written, 1 quota exceeded, 2 storage not available.
int lanecode_storage_set(const char* key, const char* value);
// The item's UTF-8 length, its text left pending for lanecode_storage_take;
// -1 absent, -2 storage not available.
int lanecode_storage_get(const char* key);
// Copies the pending text into a buffer of its length + 1.
void lanecode_storage_take(char* buffer, int size);
}

#endif
