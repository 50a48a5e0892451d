// The translated-text store. Every text the player reads comes from one text file per
// language ("game/data/text/<code>.utf8": a big-endian u16 count, then records of a big-endian
// u16 length and that many bytes of zero-terminated UTF-8) and is found either by its index in
// that file or by a text id, whose djb2 hash the id table "game/data/text/master_text_ids.bin"
// maps to an index (u32 little-endian count N, N ascending u32 hashes, N u16 indices).
//
// Both files are outside input: every record is checked against the bytes that hold it, a text
// file cut short keeps only its whole records, and a damaged id table gives a console line and
// no text rather than an exception.
//
// The store is handed the language to load; it does not read the settings itself.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/types.h"

/// The store's access to one data file.
class FileReaderFacade {
public:
    virtual ~FileReaderFacade() = default;
    /// Opens the member; returns true when it is MISSING (the store's long-standing contract).
    virtual bool open(const char* path) { return false; }
    /// A copy of the opened member's bytes followed by one 0 byte, owned by the reader; null
    /// when nothing is open.
    virtual u8* getData() { return nullptr; }
    /// The number of bytes of the opened member (without the added 0).
    virtual u32 getSize() const { return 0; }
    virtual void reserved() {}
};

/// Reads members of the data archive through getFileData.
class WindowFileReader : public FileReaderFacade {
public:
    bool open(const char* path) override;
    u8* getData() override;
    u32 getSize() const override { return size; }

private:
    std::vector<u8> opened;     // the member as read at open
    std::unique_ptr<u8[]> copy; // the copy handed out by getData
    u32 size = 0;
    bool isOpen = false;
};

/// The djb2 hash of a text id over its bytes taken as signed 8-bit values: h = h * 33 + b from
/// 5381, wrapping at 32 bits.
u32 djb2Hash(const char* id);

/// The code of a language index: 0 "en", 1 "fr", 2 "de", 3 "it", 4 "es", 5 "ja"; any other "en".
const char* languageCode(int language);

/// The path of a language's text file, "game/data/text/<code>.utf8".
std::string textFilePath(int language);

/// Path of the table from text-id hashes to text indices.
inline constexpr const char* kTextIdTablePath = "game/data/text/master_text_ids.bin";

class LocalizationManager {
public:
    /// The one store, created on first call.
    static LocalizationManager* getInstance();
    /// Deletes the store (the game object's shutdown); the next getInstance makes a new one.
    static void deleteInstance();

    LocalizationManager();
    virtual ~LocalizationManager();
    LocalizationManager(const LocalizationManager&) = delete;
    LocalizationManager& operator=(const LocalizationManager&) = delete;

    /// Replaces the loaded texts with those of `language`; -1 reloads the current language.
    /// A missing file leaves the store without texts.
    void loadLanguage(int language);

    /// Replaces the loaded texts with those in a text file's bytes (the parse behind
    /// loadLanguage). Records that do not fit in `size` are dropped with a console line.
    void loadTexts(const u8* data, u32 size);

    /// The text of that index, or null when none is loaded or the index is not below textCount.
    const char* getText(int index) const;

    /// The text whose id hashes like `id`, or null when the id table lacks it, its index has
    /// no text, or no texts are loaded. The id table is read from the archive at each call.
    const char* getTextById(const char* id) const;

    /// The loaded language, -1 before the first load.
    int getLanguage() const { return language; }
    /// The number of texts loaded.
    u16 getTextCount() const { return textCount; }

private:
    std::unique_ptr<FileReaderFacade> reader;
    int language = -1;
    // Every text zero-terminated one after another; offsets index into it.
    std::vector<char> texts;
    u16 textCount = 0;
    std::vector<u32> offsets;
};

/// The text index of `hash` in an id table's bytes, -1 when it is absent or the table is
/// damaged (with a console line). A binary search over the ascending hashes.
int findTextIndex(const u8* table, u32 size, u32 hash);
