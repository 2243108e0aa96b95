#pragma once

#include "framework/core/storage/ILocalStorage.h"
#include "framework/core/storage/LocalStorageDict.h"

#include <cstdint>
#include <memory>
#include <string>

// A cooldown on the wall clock whose start (Timestamp::Second) is one persisted element of a dictionary, so it
// survives restarts of the application. Before the first Set the element holds the dictionary's default, and the
// time passed is counted from that value. Shares Second's 32-bit limit (2038-01-19).
class LSTimer {
public:
    // timer := the dictionary's element under name (made on first use, as the dictionary makes its elements);
    // nothing else is written. The element is shared with the dictionary and stays valid without it.
    LSTimer(ILocalStorageDict<int32_t>& timerDict, std::string name, int coolDown);

    std::string name;  // the key within the dictionary
    int coolDown;      // whole seconds

    // Starts the cooldown now, written to the store at once.
    void Set();
    // Seconds since the stored start (32-bit arithmetic, wrapping as the stored value does).
    int passTime() const;
    // passTime >= coolDown. At exactly coolDown seconds both hasPass and isValid are true.
    bool hasPass() const { return passTime() >= coolDown; }
    // coolDown >= passTime: the cooldown has not yet run out.
    bool isValid() const { return coolDown >= passTime(); }
    int remaindTime() const;
    // The share still left, in floats: 1 at Set, 0 at the end, below 0 afterwards; 0 for a coolDown of 0 or less.
    float progress() const;

private:
    std::shared_ptr<ILocalStorage<int32_t>> timer;
};
