#pragma once

#include <QtGlobal>

namespace quillmere {

// The scope a statement is started in, handed explicitly from a caller to everything it runs:
// the transaction it belongs to (statements of an open transaction pass the queue, all others
// wait for it) and whether the sync journal must stay silent because remote data is being
// applied. A default context is "no transaction, journal on". Cheap to copy.
class DbContext {
public:
    DbContext() = default;

    quint64 transactionId() const { return m_transactionId; }
    bool inTransaction() const { return m_transactionId != 0; }
    int savepointDepth() const { return m_savepointDepth; }
    bool applyingRemote() const { return m_applyingRemote; }

    DbContext withTransaction(quint64 id) const
    {
        DbContext copy = *this;
        copy.m_transactionId = id;
        copy.m_savepointDepth = 0;
        return copy;
    }
    DbContext withSavepoint() const
    {
        DbContext copy = *this;
        ++copy.m_savepointDepth;
        return copy;
    }
    DbContext withApplyingRemote() const
    {
        DbContext copy = *this;
        copy.m_applyingRemote = true;
        return copy;
    }

private:
    quint64 m_transactionId = 0;
    int m_savepointDepth = 0;
    bool m_applyingRemote = false;
};

} // namespace quillmere
