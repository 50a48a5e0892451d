// The table that maps each record kind of a menu file to the element that shows it, in the
// fixed order in which a menu builds its elements. This table is the one place to extend when
// a record kind is added.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/types.h"

class MenuDescription;

namespace qor {

class EntityMenu;
class MenuElement;

/// What a kind's elements are told about the release of the press that opened the menu.
enum class FirstRelease {
    NotUsed,  ///< the element does not take the flag
    FromMenu, ///< the menu's own flag
    Always,   ///< always ignore it
    Never,    ///< never ignore it
};

struct MenuElementKind {
    /// The description's field, for console lines.
    const char* records;
    FirstRelease firstRelease;
    /// The number of records of the kind in a description.
    u32 (*count)(const MenuDescription& description);
    /// Makes the element of record `index` (null: the record shows nothing).
    MenuElement* (*make)(EntityMenu& menu, const MenuDescription& description, u32 index, bool ignoreFirstRelease);
    /// Adds the names of the pictures that the element of record `index` loads (null: the
    /// kind's pictures are not named ahead of its build).
    void (*pictures)(const MenuDescription& description, u32 index, std::vector<std::string>& names) = nullptr;
};

/// The 18 kinds in build order.
std::span<const MenuElementKind> menuElementKinds();

/// The pictures a menu of `description` loads as it is built, as far as they can be named
/// before: its background, its still sprites, its texts' fonts and its splash pictures (the
/// kinds that hold the full-screen pictures), in build order.
std::vector<std::string> menuPictureNames(const MenuDescription& description);

/// The flag a kind's element gets for a menu opened with `menuFlag`.
bool firstReleaseFlag(FirstRelease rule, bool menuFlag);

} // namespace qor
