/*
 * Keeps the survival scores in one shared object and passes them through a record to and from a
 * bag file. insertScore relies on the table running from best to worst; toRecord and load bring it
 * to exactly five places.
 */
#include "save/save_data.h"

#include "save/save_paths.h"

#include <algorithm>

SurvivalSaveDataC* SurvivalSaveDataC::instance_ = nullptr;

SurvivalSaveDataC* SurvivalSaveDataC::getInstance() {
    if (!instance_) instance_ = new SurvivalSaveDataC;
    return instance_;
}

void SurvivalSaveDataC::destroyInstance() {
    delete instance_;
    instance_ = nullptr;
}

void SurvivalSaveRecord::readFromBag(const SaveBag& bag) {
    count = bag.getInt("numHighscores");
    scores = bag.getIntVector("highscores");
}

void SurvivalSaveRecord::writeToBag(SaveBag& bag) const {
    bag.intMap[SaveBag::keyOf("numHighscores")] = count;
    bag.intVectorMap[SaveBag::keyOf("highscores")] = scores;
}

void SurvivalSaveDataC::toRecord(SurvivalSaveRecord& record) const {
    record.scores = scores;
    // scores is public and may have another length, so the copy is cut or padded to match the
    // count.
    record.scores.resize(kScoreCount, 0);
    record.count = kScoreCount;
}

void SurvivalSaveDataC::save() {
    SurvivalSaveRecord record;
    toRecord(record);
    // Starts empty and writes on leaving the scope, so the record must be stored in it before
    // then.
    SaveBagWriter writer(getHighscoresPath());
    record.writeToBag(writer);
}

void SurvivalSaveDataC::load() {
    SaveBag::LoadResult loaded = SaveBag::load(getHighscoresPath());
    if (loaded.loadFailed) {
        isNew_ = true;
        return;
    }
    SurvivalSaveRecord record;
    record.readFromBag(loaded.bag);
    // The count is only a claim: never more than the table holds or the file stores.
    const s64 n = std::max<s64>(0, std::min<s64>({record.count, kScoreCount, s64(record.scores.size())}));
    // Zeros first, then the stored scores over them: a count of 7 with 900, 500, 200 stored gives
    // n = 3 and the table 900, 500, 200, 0, 0.
    scores.assign(kScoreCount, 0);
    std::copy_n(record.scores.begin(), n, scores.begin());
    isNew_ = false;
}

bool SurvivalSaveDataC::insertScore(int score) {
    scores.resize(kScoreCount, 0);
    for (int i = 0; i < kScoreCount; ++i) {
        // A tie goes below the older score: 500 put into 900, 500, 200, 0, 0 gives 900, 500, 500,
        // 200, 0, with the sixth entry dropped.
        if (score > scores[i]) {
            scores.insert(scores.begin() + i, score);
            scores.pop_back();
            return true;
        }
    }
    return false;
}
