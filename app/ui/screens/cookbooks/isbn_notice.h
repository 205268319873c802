#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace quillmere {

// A notice of the ISBN page's details: a rounded box in the secondary container colour with a
// small icon and the text beside it. Owned by its stage; GUI thread.
class IsbnNotice final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(IsbnNotice)

public:
    IsbnNotice(const QString& iconAsset, const QString& text, QWidget* parent = nullptr);

    QLabel* textLabel() const { return m_text; }

private:
    QLabel* m_text = nullptr;
};

} // namespace quillmere
