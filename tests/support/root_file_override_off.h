#pragma once

namespace quillmere::test {

// File modes as an ordinary user meets them, also in a run as root: while it lives, the
// calling thread does without root's right to write past them (CAP_DAC_OVERRIDE), and so do
// the threads it starts meanwhile (a database's worker made in its scope). Without that right
// nothing changes. Made and ended on one thread.
class RootFileOverrideOff {
public:
    RootFileOverrideOff();
    ~RootFileOverrideOff();
    RootFileOverrideOff(const RootFileOverrideOff&) = delete;
    RootFileOverrideOff& operator=(const RootFileOverrideOff&) = delete;

private:
    bool m_lowered = false;
};

} // namespace quillmere::test
