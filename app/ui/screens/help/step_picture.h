#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

namespace quillmere {

// The picture area of a help step: the bundled picture scaled to fit whole across the full width,
// between 180 and 320 pixels tall, on a muted rounded ground; or, when the picture is missing or
// unreadable, the page's placeholder 180 pixels tall. Owned by its step; GUI thread.
class StepPicture final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StepPicture)

public:
    static constexpr int kMinHeight = 180;
    static constexpr int kMaxHeight = 320;

    using PlaceholderBuilder = std::function<QWidget*(QWidget* parent)>;
    StepPicture(const QString& resourcePath, const PlaceholderBuilder& placeholder, QWidget* parent = nullptr);

    bool showsPlaceholder() const { return m_image.isNull(); }
    QString resourcePath() const { return m_path; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_path;
    QImage m_image;
};

} // namespace quillmere
