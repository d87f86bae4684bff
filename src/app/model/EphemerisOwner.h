#pragma once

namespace ortolan {

class tEphemerisSearch;

// The one owner of the program's ephemeris while workers use it. The list
// search, the list export and the ephemeris view's search take it while they
// run; every command that computes with the ephemeris on the interface thread
// asks `ForCommand`, which stops the view's search (it gives way and searches
// again when the view is drawn next) and refuses while a list search or an
// export runs. Nothing else decides who may call the ephemeris.
class tEphemerisOwner {
public:
    enum class tUse { None, ListSearch, ListExport, ViewSearch, CollectionScan, VoidSearch };

    explicit tEphemerisOwner(tEphemerisSearch& viewSearch) : viewSearch_(viewSearch) {}

    // The ephemeris for a command now: true once the view's search is
    // stopped (cancelled, waited for, its events dropped); false while a
    // list search or an export holds it.
    bool ForCommand();
    // A worker that does not give way holds it (a list search, an export, a
    // collection scan, the void-of-course search).
    bool Busy() const { return holder_ != tUse::None && holder_ != tUse::ViewSearch; }
    // Nobody holds it: the interface thread may use it without stopping anything.
    bool Free() const { return holder_ == tUse::None; }
    tUse Holder() const { return holder_; }

    // A worker takes it before it starts (false when it is held) and gives it
    // back when its end arrives on the interface thread.
    bool Take(tUse use);
    void Release(tUse use);
    // Stops the view's search without a command (the view was left).
    void StopViewSearch();

private:
    tEphemerisSearch& viewSearch_;
    tUse holder_ = tUse::None;
};

} // namespace ortolan
