// The data archive: every data file of the game is a member of the zip file "data.bin" in the
// program's folder. Members are read whole into memory; nothing is written and nothing outside
// the archive is read here.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/types.h"

/// One member's bytes: `size` bytes of content plus a terminating 0 at data[size].
struct FileData {
    u8* data = nullptr;
    u32 size = 0;

    /// Frees the buffer; the pair is empty afterwards.
    void release();
};

/// The buffer behind getFileData; null until its first use.
extern FileData* sharedFileData;

/// The member name that is looked up: backslashes become '/', and each "/.." removes the
/// component before it. A "/.." with no component before it drops the first component.
std::string normalizePath(const std::string& name);

/// The key under which the lookup files a member name: ASCII letters folded to lower case,
/// every other byte as it is. Two names with one key are one member to the game.
std::string memberLookupKey(std::string_view name);

/// The whole member in a new buffer of size + 1 bytes (last one 0), owned by the caller
/// (delete[]). Null when the archive or the member cannot be opened or read intact;
/// `size` is written only on success. When the archive itself does not open, the first read
/// that finds it so prints "Can't open archive: <path> (<reason>)", the reason being
/// "missing", "empty", "unreadable" or "not a zip archive"; reads that fail for the same
/// reason after it print nothing more.
u8* readArchiveFile(const std::string& name, u32& size);

/// readArchiveFile, printing "Can't open file: <name>" when it fails.
u8* loadArchiveFile(const std::string& name, u32& size);

/// The member in the one shared buffer (sharedFileData), or null. The next call frees it,
/// so callers copy what they keep before anything else can call this.
u8* getFileData(const char* name);

/// Frees the shared buffer and the record (the game object's shutdown).
void freeSharedFileData();

/// Points the archive at another file and closes the open one (tests and tools).
/// The game itself always reads "data.bin" from its working directory.
void setArchivePath(const std::string& path);

/// Points the archive at `size` bytes in memory, named `name` in console lines, and closes
/// the open one (fuzzing and tests). The bytes stay the caller's and must outlive their use
/// as the archive, until the next setArchivePath or setArchiveBytes.
void setArchiveBytes(const u8* data, u64 size, const std::string& name = "(memory)");

/// Closes the archive; the next read opens it again.
void closeArchive();
