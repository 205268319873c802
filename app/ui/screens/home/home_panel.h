#pragma once

#include <QWidget>

namespace quillmere {

class ElidedLabel;
class HomeTextButton;

// The frame of the home's planning panels: a canvas box with a hairline border and round
// corners, a header with the icon, the title and one text button, and the body below it
// filling the rest. Takes over the body. Owned by the home's content list; GUI thread.
class HomePanel final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HomePanel)

public:
    HomePanel(const QString& icon, const QString& title, HomeTextButton* action, QWidget* body,
        QWidget* parent = nullptr);

    void setTitle(const QString& title);
    ElidedLabel* titleLabel() const { return m_title; }
    HomeTextButton* actionButton() const { return m_action; }
    QWidget* body() const { return m_body; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
    ElidedLabel* m_title = nullptr;
    HomeTextButton* m_action = nullptr;
    QWidget* m_body = nullptr;
};

} // namespace quillmere
