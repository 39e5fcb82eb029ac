#pragma once
// What the best-time rules ask of the best-time manager. While it exists, a saved best time is
// applauded through its media player.
#include "core/sound.h"

class BestTimeManagerView {
public:
    virtual ~BestTimeManagerView() = default;
    virtual void fillTreeView() = 0;
    virtual void synchronizeOverview() = 0;
    // The manager's media player: the program's sound player.
    TSoundPlayer& MediaPlayer1() { return SoundPlayer(); }
};
