#pragma once

#include "services/cookbooks/cookbook_cover_files.h"
#include "ui/widgets/painted_button.h"

#include <QString>

class QLabel;

namespace quillmere {

class NetworkImageCache;
class NetworkImageView;

// The edit page's 200 × 200 cover: the picture at the cover path filling the box with a pencil
// badge in its corner, or the "Add Cover" placeholder when there is no cover or it cannot be
// shown. A local path is opened only inside the documents folder. The whole box is one button.
// Owned by the edit page; GUI thread.
class CookbookCoverBox final : public PaintedButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CookbookCoverBox)

public:
    static constexpr int kSide = 200;

    CookbookCoverBox(NetworkImageCache& images, CookbookCoverFiles files, std::function<void()> action,
        QWidget* parent = nullptr);

    // Empty for none.
    void setCoverPath(const QString& path);
    const QString& coverPath() const { return m_path; }

    // Whether the picture is drawn now (opened and decoded).
    bool showsPicture() const;
    bool showsPlaceholder() const;
    bool showsBadge() const;
    NetworkImageView* pictureView() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void themeChanged() override;

private:
    QWidget* makePlaceholder();
    void tint();
    void place();

    CookbookCoverFiles m_files;
    QString m_path;
    NetworkImageView* m_picture = nullptr;
    QWidget* m_placeholder = nullptr;
    QLabel* m_placeholderIcon = nullptr;
    QLabel* m_placeholderText = nullptr;
    QLabel* m_badge = nullptr;
};

} // namespace quillmere
