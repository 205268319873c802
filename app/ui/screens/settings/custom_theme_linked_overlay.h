#pragma once

#include <QWidget>

#include <functional>

class QPushButton;

namespace quillmere {

class ElidedLabel;

// The veil over the custom theme editor's second tab while its colours follow the first tab's:
// the surface colour at 80 % over the whole tab, which takes every click meant for the tiles, the
// presets and the preview beneath, and in its centre a link mark, the reason and "Customize
// colors", which unlinks. Owned by the editor's tab, which keeps it over itself; UI thread.
class CustomThemeLinkedOverlay final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CustomThemeLinkedOverlay)

public:
    CustomThemeLinkedOverlay(std::function<void()> unlink, QWidget* parent = nullptr);

    // The desktop mode's label in lower case ("light"), which the text names.
    void setSystemModeLabel(const QString& mode);
    QString text() const;
    QPushButton* unlinkButton() const { return m_unlink; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void restyle();

    ElidedLabel* m_text = nullptr;
    QPushButton* m_unlink = nullptr;
    QWidget* m_mark = nullptr;
};

} // namespace quillmere
