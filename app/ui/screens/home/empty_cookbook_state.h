#pragma once

#include <QWidget>

class QPushButton;

namespace quillmere {

// What home shows while the selected cookbook holds no recipe: an open book in a tinted circle,
// a title, a hint and the two ways to fill the cookbook. The import sheet is not part of the app
// yet, so its button stays disabled and says why. Owned by the home page; GUI thread.
class EmptyCookbookState final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EmptyCookbookState)

public:
    explicit EmptyCookbookState(const QString& cookbookId, QWidget* parent = nullptr);

    const QString& cookbookId() const { return m_cookbookId; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* importButton() const { return m_import; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect circleRect() const;

    QString m_cookbookId;
    QWidget* m_circle = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_import = nullptr;
};

} // namespace quillmere
