#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

namespace quillmere {

class NetworkImageCache;

// Shows a picture from a local file path or an http(s) link, cropped to fill its box: the
// link through the disk cache, decoding on a worker at the height the view draws at. While
// loading it draws nothing; on failure it shows the fallback widget when one was given, the
// broken-picture mark when asked for, or nothing (an avatar leaves its tinted circle). Owned by
// its parent; GUI thread.
class NetworkImageView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NetworkImageView)

public:
    enum class State { Empty, Loading, Loaded, Failed };
    Q_ENUM(State)

    struct Options {
        int decodeHeight = 0;     // 0: the picture's own size
        double cornerRadius = 0;  // ignored when circle is set
        bool circle = false;
        bool brokenMarkOnFailure = true;
        // Off: a picture smaller than the box keeps its own size, centred, and its edge rows
        // and columns are carried out to the sides; enlarging small artwork only blurs it.
        bool enlarge = true;
    };

    NetworkImageView(NetworkImageCache& cache, Options options, QWidget* parent = nullptr);

    // A local path or an http(s) link; empty shows the failure form at once.
    void setSource(const QString& pathOrUrl);
    // Shown, filling the view, when the picture fails; owned by the view from here on.
    void setFallback(QWidget* fallback);

    QString source() const { return m_source; }
    State state() const { return m_state; }
    QString errorText() const { return m_errorText; }

signals:
    void stateChanged(NetworkImageView::State state);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void load(QString source, quint64 generation);
    void finish(quint64 generation, QImage image, QString errorText);

    NetworkImageCache& m_cache;
    Options m_options;
    QString m_source;
    QImage m_image;
    QString m_errorText;
    State m_state = State::Empty;
    quint64 m_generation = 0; // a later source wins over a load still running
    QPointer<QWidget> m_fallback;
};

} // namespace quillmere
