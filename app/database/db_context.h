#pragma once

namespace quillmere {

// The scope a statement is started in, handed explicitly from a caller to everything it runs:
// whether the sync journal must stay silent because remote data is being applied. Work that
// must be whole runs in one worker job under SqliteConnection::runInTransaction, never as a
// transaction held open across awaits. A default context is "journal on". Cheap to copy.
class DbContext {
public:
    DbContext() = default;

    bool applyingRemote() const { return m_applyingRemote; }

    DbContext withApplyingRemote() const
    {
        DbContext copy = *this;
        copy.m_applyingRemote = true;
        return copy;
    }

private:
    bool m_applyingRemote = false;
};

} // namespace quillmere
