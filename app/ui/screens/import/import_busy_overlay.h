#pragma once

#include "ui/widgets/platform_brand/recipe_platform.h"

#include <QString>
#include <QWidget>

#include <optional>

class QLabel;

namespace quillmere {

class PlatformLogo;
class ProgressRing;

// The layer over the whole import sheet while a road runs: nearly opaque, it takes every click
// and key so no control can start a second import, and shows the source platform's logo (when
// the link field names one other than the web), a spinner and the message. Owned by the sheet;
// GUI thread.
class ImportBusyOverlay final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ImportBusyOverlay)

public:
    explicit ImportBusyOverlay(QWidget* parent = nullptr);

    // platform: what the link field names now, whatever road runs.
    void present(const std::optional<RecipePlatform>& platform, const QString& message);

    QString message() const;
    // The logo shown, or null.
    PlatformLogo* logo() const { return m_logo; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    QWidget* m_logoSlot = nullptr;
    PlatformLogo* m_logo = nullptr;
    ProgressRing* m_spinner = nullptr;
    QLabel* m_message = nullptr;
};

} // namespace quillmere
