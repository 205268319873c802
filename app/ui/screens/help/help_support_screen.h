#pragma once

#include "theme/app_colors.h"

#include <QWidget>

#include <functional>
#include <vector>

class QStackedWidget;

namespace quillmere {

class AppContext;
class CentredScrollColumn;
class TouchRow;
class SupportCard;

// The page of "/help": five ways to get help (the community chat, mail to support, the import
// guides, the FAQ, the web site) and the two feedback forms. Cards from the expanded-sidebar
// width (900) on, a touch list below it. Links open in the desktop's browser or mail program
// through the URL launcher; the forms post through FeedbackService. Keeps no state. Owned by the
// router view; UI thread.
class HelpSupportScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HelpSupportScreen)

public:
    explicit HelpSupportScreen(AppContext& context, QWidget* parent = nullptr);

    bool showsCards() const;
    // The seven entries in order, in each layout.
    const std::vector<SupportCard*>& cards() const { return m_cards; }
    const std::vector<TouchRow*>& rows() const { return m_rows; }
    QWidget* cardPage() const { return m_cardPage; }
    // The card column's right padding: at least 28, and whatever lets the column be at most 720.
    static int cardRightPadding(int availableWidth);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Entry {
        QString icon;
        QString title;
        QString subtitle;
        std::function<QColor(const AppColors&)> color;
        std::function<void()> action;
        QString unavailable; // why the entry cannot be used yet, or empty
    };
    std::vector<Entry> entries();
    QWidget* buildCards(const std::vector<Entry>& entries);
    QWidget* buildTouchList(const std::vector<Entry>& entries);
    void chooseLayout();
    void push(const QString& location);
    void pushFaq();

    AppContext& m_context;
    QStackedWidget* m_stack = nullptr;
    QWidget* m_cardPage = nullptr;
    QWidget* m_cardList = nullptr;
    QWidget* m_touchPage = nullptr;
    std::vector<SupportCard*> m_cards;
    std::vector<TouchRow*> m_rows;
};

} // namespace quillmere
