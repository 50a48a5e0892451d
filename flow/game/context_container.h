// The transition record: what the script hook setupTransition says the next context index
// means (level file, level script, loading picture, text), plus the history of loading
// pictures shown so far, from which a repeated picture is swapped for an earlier one.
#pragma once

#include <string>
#include <vector>

#include "script/icontext_container.h"

class ContextContainer : public IContextContainer {
public:
    ContextContainer() = default;
    ~ContextContainer() override = default;

    /// Each text setter keeps its own copy of the text.
    void setMapPath(const std::string& path) override { mapPath = path; }
    void setMapDropRatePath(const std::string& path) override { mapDropRatePath = path; }
    void setTransitionPath(const std::string& path) override { transitionPath = path; }
    void setLoadIndex(const std::string& index) override { loadIndex = index; }
    void setTransitionType(int type) override { transitionType = type; }
    void setTransitionTextID(int id) override { transitionTextID = id; }

    const std::string& getMapPath() const override { return mapPath; }
    const std::string& getMapDropRatePath() const override { return mapDropRatePath; }
    const std::string& getTransitionPath() const override { return transitionPath; }
    int getTransitionType() const override { return transitionType; }
    int getTransitionTextID() const override { return transitionTextID; }
    /// The loading-picture suffix to show: loadIndex, recorded in the history; a suffix seen
    /// before (history entries 1 on) gives a random earlier entry other than entry 0, or "". The text stays valid until the next call.
    const char* getLoadIndex() override;

    std::string mapPath = " ";
    std::string mapDropRatePath;
    std::string transitionPath = " ";
    std::string loadIndex;
    int transitionType = 0;
    int transitionTextID = -1;
    std::vector<std::string> loadIndexHistory;
};

/// The history entry picked for a repeated picture from one randomFloat value r: k =
/// trunc(r × (count − 1) + 1); entry k when 1 <= k < count, else -1 (no picture).
int repeatedPictureEntry(float r, int count);
