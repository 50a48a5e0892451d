// The transition record as the script bridge sees it. The context manager's
// `ContextContainer` implements it; the hook setupTransition writes into it and the binding
// module exposes its operations to scripts. Scripts make their own records through
// "new_ContextContainer", which asks the game's link for one
// (`IScriptGameLink::makeContextContainer`, script/script_game_link.h).
#pragma once

#include <string>

/// The script-visible operations of the transition record.
class IContextContainer {
public:
    virtual ~IContextContainer() = default;

    /// Each text setter keeps its own copy of the text.
    virtual void setMapPath(const std::string& path) = 0;
    virtual void setMapDropRatePath(const std::string& path) = 0;
    virtual void setTransitionPath(const std::string& path) = 0;
    virtual void setLoadIndex(const std::string& index) = 0;
    virtual void setTransitionType(int type) = 0;
    virtual void setTransitionTextID(int id) = 0;

    virtual const std::string& getMapPath() const = 0;
    virtual const std::string& getMapDropRatePath() const = 0;
    virtual const std::string& getTransitionPath() const = 0;
    virtual int getTransitionType() const = 0;
    virtual int getTransitionTextID() const = 0;
    /// The loading-picture suffix to show (it keeps a history and may pick an earlier one).
    virtual const char* getLoadIndex() = 0;
};
