/*
 * Turns a cookbook's course and category tallies into two rows of pills, each opening the recipe
 * list narrowed to its entry. setTallies stores the numbers, takeCookbook starts a read of the
 * cookbook's own courses and categories when the id changes, and rebuild joins both into entries,
 * pills and visibility. That read is a coroutine that ends in another rebuild, so the rows can be
 * filled twice for one cookbook. rebuild reads the tallies, the cookbook id and the own lists from
 * members as they stand, so they must be set before it runs.
 */
#include "ui/screens/home/mobile/mobile_browse_section.h"

#include "data/category_data.h"
#include "data/course_data.h"
#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "router/route_table.h"
#include "services/recipes/custom_taxonomy_lists.h"
#include "services/recipes/taxonomy_translator.h"
#include "ui/screens/home/home_navigation.h"
#include "ui/screens/home/home_section_title.h"
#include "ui/screens/home/mobile/pill_chip.h"
#include "ui/screens/home/mobile/sideways_row.h"

#include <QPointer>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr int kPillGap = 8;

template <typename Row>
QStringList idsOf(const QList<Row>& rows)
{
    QStringList ids;
    for (const Row& row : rows)
        ids.append(row.id);
    return ids;
}

// The pointer leads into rows itself, so it holds only while that list is neither changed nor
// destroyed; rebuild passes the member lists and uses the result at once. An unknown id gives
// null.
template <typename Row>
const Row* customById(const QList<Row>& rows, const QString& id)
{
    for (const Row& row : rows) {
        if (row.id == id)
            return &row;
    }
    return nullptr;
}

} // namespace

MobileBrowseSection::MobileBrowseSection(CustomTaxonomyDao& taxonomy, QWidget* parent)
    : QWidget(parent), m_taxonomy(taxonomy)
{
    setObjectName(QStringLiteral("mobileBrowseSection"));
    const auto l10n = contextCatalogue(parent ? parent : this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_courseTitle = new HomeSectionTitle(l10n->coursesTitle(), this);
    m_courseTitle->setSeeAll([this] { home_navigation::push(this, routeLocation(Route::Courses)); });
    m_courseRow = new SidewaysRow(kPillGap, this);
    m_categoryTitle = new HomeSectionTitle(l10n->categoriesTitle(), this);
    m_categoryTitle->setSeeAll([this] { home_navigation::push(this, routeLocation(Route::Categories)); });
    m_categoryRow = new SidewaysRow(kPillGap, this);
    // A braced list needs one element type, hence the casts. The order here is the order on the
    // page.
    for (QWidget* part : {static_cast<QWidget*>(m_courseTitle), static_cast<QWidget*>(m_courseRow),
             static_cast<QWidget*>(m_categoryTitle), static_cast<QWidget*>(m_categoryRow)})
        column->addWidget(part);
    hide();
}

const QList<QWidget*>& MobileBrowseSection::coursePills() const
{
    return m_courseRow->items();
}

const QList<QWidget*>& MobileBrowseSection::categoryPills() const
{
    return m_categoryRow->items();
}

void MobileBrowseSection::setTallies(const QString& cookbookId, const QList<QPair<QString, qint64>>& courses,
    const QList<QPair<QString, qint64>>& categories)
{
    // Stored before takeCookbook, because loadCustom runs at once up to its first suspension and
    // rebuilds from these members when it ends.
    m_courseTallies = courses;
    m_categoryTallies = categories;
    takeCookbook(cookbookId);
    rebuild();
}

void MobileBrowseSection::takeCookbook(const QString& cookbookId)
{
    if (cookbookId != m_cookbookId) {
        // Set before loadCustom starts, since that compares its own id with this one after the
        // read. The former cookbook's lists are emptied so that they are not matched against the
        // new tallies.
        m_cookbookId = cookbookId;
        m_customCourses.clear();
        m_customCategories.clear();
        loadCustom(cookbookId);
    }
}

void MobileBrowseSection::setInset(int inset)
{
    for (HomeSectionTitle* title : {m_courseTitle, m_categoryTitle})
        title->setContentsMargins(inset, 0, inset, 0);
    m_courseRow->setInset(inset);
    m_categoryRow->setInset(inset);
}

// Takes the id by value because the coroutine outlives the caller's string. takeCookbook drops the
// returned task, which does not stop the read.
QCoro::Task<> MobileBrowseSection::loadCustom(QString cookbookId)
{
    QPointer<MobileBrowseSection> self(this);
    // The DAO is the library's and outlives the section; a failed read is logged there and only
    // the built-in courses and categories are counted then.
    auto reading = readCustomTaxonomy(m_taxonomy, cookbookId);
    std::optional<CustomTaxonomyLists> lists = co_await reading;
    // The section may be gone or show another cookbook by now. If the read for "a" ends after a
    // switch to "b", its lists are dropped and the read for "b" fills them instead. self is tested
    // before any member is touched.
    if (!lists || !self || self->m_cookbookId != cookbookId)
        co_return;
    self->m_customCourses = std::move(lists->courses);
    self->m_customCategories = std::move(lists->categories);
    self->rebuild();
}

void MobileBrowseSection::rebuild()
{
    const BrowseCounts counts =
        countBrowseEntries(m_courseTallies, m_categoryTallies, idsOf(m_customCourses), idsOf(m_customCategories));
    const TaxonomyTranslator translator = TaxonomyTranslator::of(this);
    QList<Entry> courses;
    // A built-in entry is kept even if its id is not found: it then has no emoji and its id is
    // handed to the translator as the name. An own entry without a matching row is left out, since
    // there is no name to show.
    for (const BrowseCount& count : counts.courses) {
        if (count.builtIn) {
            const std::optional<Course> course = CourseData::getById(count.id);
            courses.append({count, course ? course->emoji : QString(),
                translator.translateCourse(course ? course->name : count.id)});
        } else if (const CustomCourse* custom = customById(m_customCourses, count.id)) {
            courses.append({count, custom->emoji, custom->name});
        }
    }
    QList<Entry> categories;
    for (const BrowseCount& count : counts.categories) {
        if (count.builtIn) {
            const std::optional<CategoryData::Category> category = CategoryData::getById(count.id);
            categories.append({count, category ? category->emoji : QString(),
                translator.translateCategory(category ? category->name : count.id)});
        } else if (const CustomCategory* custom = customById(m_customCategories, count.id)) {
            categories.append({count, custom->emoji, custom->name});
        }
    }
    m_courses = std::move(courses);
    m_categories = std::move(categories);
    fillRow(m_courseRow, m_courses, QStringLiteral("course"));
    fillRow(m_categoryRow, m_categories, QStringLiteral("category"));
    m_courseTitle->setVisible(!m_courses.isEmpty());
    m_courseRow->setVisible(!m_courses.isEmpty());
    m_categoryTitle->setVisible(!m_categories.isEmpty());
    m_categoryRow->setVisible(!m_categories.isEmpty());
    // The section hides as a whole only when both rows are empty; with one filled, just the other
    // title and row disappear.
    setVisible(!m_courses.isEmpty() || !m_categories.isEmpty());
}

void MobileBrowseSection::fillRow(SidewaysRow* row, const QList<Entry>& entries, const QString& key)
{
    QList<QWidget*> pills;
    for (const Entry& entry : entries) {
        // Worked out now and captured by value, because entry refers to a list that the next
        // rebuild replaces while a pill may still be pressed.
        const QString location = pillLocation(key, entry);
        pills.append(new PillChip({{}, entry.emoji, entry.name, entry.count.count},
            [this, location] { home_navigation::push(this, location); }));
    }
    row->setItems(pills);
}

QString MobileBrowseSection::pillLocation(const QString& key, const Entry& entry) const
{
    // Uses the cookbook id of the moment, so takeCookbook has to come before rebuild or the pills
    // would lead to the former cookbook. For the key "course" and an entry "x" named "X", the
    // arguments are the cookbook's id, course "x" and title "X".
    return routeLocation(Route::RecipeList, {},
        {{QStringLiteral("cookbook"), m_cookbookId}, {key, entry.count.id}, {QStringLiteral("title"), entry.name}});
}

} // namespace quillmere

#include "moc_mobile_browse_section.cpp"
