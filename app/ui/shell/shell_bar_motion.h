#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

class QVariantAnimation;

namespace quillmere {

// Moves the shell's bars (the tab bar and the selection bars screens publish) on and off the
// screen. Each bar it tracks has a presence from 0 (gone) to 1 (in place) that the shell turns
// into a slide, and on the desktop a fade. Over 180 ms a bar coming in follows the emphasized
// entry curve and a bar leaving the standard easing run backwards; a bar turned back half-way
// goes on from where it stands. A bar that has left is hidden and forgotten. Owned by the shell;
// UI thread.
class ShellBarMotion final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShellBarMotion)

public:
    static constexpr int kDurationMs = 180;

    explicit ShellBarMotion(QObject* parent = nullptr);
    ~ShellBarMotion() override;

    // Makes bar the one bar in place (null: none) and sends every other bar away, moving or at
    // once. Asking again for the bar already coming in changes nothing.
    void showOnly(QWidget* bar, bool animate);

    bool tracks(const QWidget* bar) const;
    // 0 for a bar it does not track.
    double presence(const QWidget* bar) const;
    // The tracked bars, the one coming in last (it is drawn on top).
    QList<QWidget*> bars() const;
    // The run of a tracked bar (stopped once in place), or null.
    QVariantAnimation* animation(const QWidget* bar) const;

signals:
    // A presence changed: the bars need laying out again.
    void moved();
    // A bar finished leaving; it is hidden and no longer tracked.
    void left(QWidget* bar);

private:
    struct Entry {
        QPointer<QWidget> bar;
        bool entering = true;
        double progress = 0; // the time along the current curve, 0..1
        QVariantAnimation* animation = nullptr;
    };

    Entry* find(const QWidget* bar);
    const Entry* find(const QWidget* bar) const;
    Entry& track(QWidget* bar);
    void head(Entry& entry, bool entering, bool animate);
    void onStep(QWidget* bar, double progress);
    void finishLeaving(QWidget* bar);
    void forget(const QWidget* bar);
    // Drops the entries of bars that are gone or being destroyed.
    void prune(const QObject* destroyed = nullptr);

    QList<Entry> m_entries;
};

} // namespace quillmere
