#pragma once

#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

class QLabel;


namespace quillmere {

class AppContext;
class PaintedButton;
class ToolbarIconButton;

// The panel at the top of the home that asks a signed-out user with at least five recipes and
// no backup for 30 days to sign in or back up. It looks once, when it is made, and stays as it
// is until the home makes it again; "Remind me later" silences every banner for 30 days.
// Hidden it takes no space. Owned by the home's content list; GUI thread.
class BackupReminderBanner final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BackupReminderBanner)

public:
    explicit BackupReminderBanner(AppContext& context, QWidget* parent = nullptr);

    // Whether the look-up has finished (shown or not).
    bool isEvaluated() const { return m_evaluated; }
    bool isShowing() const { return m_showing; }
    std::optional<int> daysSinceBackup() const { return m_days; }
    QLabel* detailLabel() const { return m_detail; }
    PaintedButton* actionButton() const { return m_action; }
    ToolbarIconButton* snoozeButton() const { return m_snooze; }

signals:
    void evaluated();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    void applyInk();
    QCoro::Task<> evaluate();
    void backupNow();
    void snooze();

    AppContext& m_context;
    bool m_evaluated = false;
    bool m_showing = false;
    std::optional<int> m_days;
    QLabel* m_title = nullptr;
    QLabel* m_detail = nullptr;
    PaintedButton* m_action = nullptr;
    ToolbarIconButton* m_snooze = nullptr;
};

} // namespace quillmere
