#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace quillmere {

class ProgressRing;

// The download buttons of the publication page: "Download all N recipes" with, when the
// publication has pictures, a small button for the options beside it, and "Select Individual
// Recipes" under them. While a download runs the main button shows a ring and the progress text
// and every button is disabled (the options one hidden). Owned by the page; GUI thread.
class CommunityDownloadSection final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CommunityDownloadSection)

public:
    struct Actions {
        std::function<void()> downloadAll;
        std::function<void()> moreOptions;
        std::function<void()> selectRecipes;
    };

    CommunityDownloadSection(qint64 recipeCount, qint64 imageCount, Actions actions, QWidget* parent = nullptr);

    void setDownloading(bool downloading, const QString& progressText);

    QPushButton* downloadAllButton() const { return m_main; }
    QPushButton* optionsButton() const { return m_options; }
    QPushButton* selectButton() const { return m_select; }
    QLabel* progressLabel() const { return m_progress; }

private:
    QString m_label;
    bool m_hasPictures = false;
    QPushButton* m_main = nullptr;
    QPushButton* m_options = nullptr;
    QPushButton* m_select = nullptr;
    QWidget* m_busy = nullptr;
    ProgressRing* m_ring = nullptr;
    QLabel* m_progress = nullptr;
};

} // namespace quillmere
