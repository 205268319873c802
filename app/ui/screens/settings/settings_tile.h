#pragma once

#include "ui/widgets/painted_button.h"

namespace quillmere {

class ElidedLabel;

// A row of the settings list as the inline controls draw it in both layouts, and every entry in
// the wide layout: the entry icon in a tinted 36 px box, the title, the subtitle (the current
// value of a control) and a chevron, or a trailing control (the surprise switch) in its place.
// The destructive entry draws its icon and title in the theme's error colour. Owned by its
// section; UI thread.
class SettingsTile final : public PaintedButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SettingsTile)

public:
    struct Parts {
        QString icon;
        QString title;
        QString subtitle;
        QWidget* trailing = nullptr; // taken over; shown instead of the chevron
        bool destructive = false;
    };
    SettingsTile(Parts parts, std::function<void()> action, QWidget* parent = nullptr);

    QString title() const;
    QString subtitle() const;
    QString icon() const { return m_icon; }
    bool isDestructive() const { return m_destructive; }
    bool hasChevron() const { return !m_trailing; }
    ElidedLabel* titleLabel() const { return m_title; }
    void setSubtitle(const QString& subtitle);
    void setIcon(const QString& icon);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
    bool m_destructive = false;
    QWidget* m_trailing = nullptr;
    ElidedLabel* m_title = nullptr;
    ElidedLabel* m_subtitle = nullptr;
};

} // namespace quillmere
