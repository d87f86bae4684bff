#pragma once

#include <QDateTime>

namespace ortolan {

// The source of "now". Charts of the present moment, the fallback values of
// the text readers and the computer's zone facts all ask a clock, so tests can
// pin the moment and the zone.
class tClock {
public:
    virtual ~tClock() = default;
    // The present moment as local date and time of the computer, carrying
    // the computer's zone (offset from UTC and daylight-saving state).
    virtual QDateTime Now() const = 0;
};

// The computer's own clock and zone.
class tSystemClock final : public tClock {
public:
    QDateTime Now() const override { return QDateTime::currentDateTime(); }
};

// A clock that stands still at a given moment (tests, scripted runs).
class tFixedClock final : public tClock {
public:
    explicit tFixedClock(QDateTime moment) : moment_(std::move(moment)) {}
    QDateTime Now() const override { return moment_; }
    void Set(QDateTime moment) { moment_ = std::move(moment); }

private:
    QDateTime moment_;
};

} // namespace ortolan
