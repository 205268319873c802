#pragma once

#include <QObject>

namespace quillmere {

// The one signal every watchable value shares, so views connect to any value the same way and
// templates need no moc of their own. A base class, hence not final. Lives on the UI thread.
class ChangeNotifier : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChangeNotifier)

public:
    ~ChangeNotifier() override;

signals:
    void changed();

protected:
    explicit ChangeNotifier(QObject* parent = nullptr);
};

} // namespace quillmere
