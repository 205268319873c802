#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

class QVBoxLayout;

namespace quillmere {

class FaqQuestionCard;
class GuideSearchBar;
class HelpTopicCard;
class LocalizationScope;

namespace faq {
struct HowTo;
} // namespace faq

// The FAQ: three step-by-step how-tos and five common questions, all of it searchable, read
// from the current language at every rebuild and never kept. The help page pushes it as a page
// without a route; Back returns there. Holds only the search state. UI thread.
class FaqScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FaqScreen)

public:
    enum class View { main, results, noResults };

    explicit FaqScreen(QWidget* parent = nullptr);

    View view() const { return m_view; }
    GuideSearchBar* searchBar() const { return m_bar; }
    // On show, in order.
    std::vector<HelpTopicCard*> howToCards() const;
    std::vector<FaqQuestionCard*> questionCards() const;
    // The section headings on show, in capitals as shown.
    QStringList sectionHeadings() const;
    QWidget* body() const { return m_body; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setQuery(const QString& query);
    void rebuild();
    QWidget* buildMain(QWidget* parent);
    QWidget* buildResults(const QString& normalizedQuery, QWidget* parent);
    void addHowTos(QVBoxLayout* column, const std::vector<const faq::HowTo*>& howTos, QWidget* parent);
    void openHowTo(const faq::HowTo& howTo);
    void watchLanguage();

    QVBoxLayout* m_layout = nullptr;
    GuideSearchBar* m_bar = nullptr;
    QWidget* m_body = nullptr;
    QString m_query;
    View m_view = View::main;
    QPointer<LocalizationScope> m_scope;
};

} // namespace quillmere
