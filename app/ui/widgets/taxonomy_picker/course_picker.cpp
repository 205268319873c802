/*
 * Shows one course by its id and lets the user pick another. A new id raises m_generation and
 * starts resolve(), which may wait for the database and then stores the item and redraws through
 * showItem(). pick() only emits changed(), so the field keeps its old course until the owner calls
 * setCourseId().
 */
#include "ui/widgets/taxonomy_picker/course_picker.h"

#include "data/course_data.h"
#include "database/custom_taxonomy_dao.h"
#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "services/recipes/taxonomy_translator.h"
#include "ui/widgets/error_report.h"
#include "ui/widgets/taxonomy_picker/taxonomy_field_box.h"
#include "ui/widgets/taxonomy_picker/taxonomy_picker_sheet.h"

#include <QPointer>
#include <QVBoxLayout>

namespace quillmere {

namespace {
const QString kMenuIcon = QStringLiteral("\U0001F374");
} // namespace

CoursePicker::CoursePicker(TaxonomySource source, std::optional<QString> courseId, QWidget* parent)
    : QWidget(parent), m_source(std::move(source))
{
    const auto l10n = contextCatalogue(parent ? static_cast<QObject*>(parent) : this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_box = new TaxonomyFieldBox(l10n->recipeFieldCourse(), l10n->selectCourse(), this);
    column->addWidget(m_box);
    connect(m_box, &QPushButton::clicked, this, [this] { pick(QPointer<CoursePicker>(this)); });
    // Puts the placeholder and the menu icon in the box for as long as the first look-up waits on
    // the database.
    showItem();
    m_courseId = courseId;
    resolve(QPointer<CoursePicker>(this), ++m_generation, courseId.value_or(QString()));
}

void CoursePicker::setCourseId(const std::optional<QString>& courseId)
{
    // An equal id returns early and so neither reads the database again nor drops a look-up that
    // is still under way.
    if (courseId == m_courseId)
        return;
    m_courseId = courseId;
    resolve(QPointer<CoursePicker>(this), ++m_generation, courseId.value_or(QString()));
}

QCoro::Task<void> CoursePicker::resolve(QPointer<CoursePicker> self, quint64 generation, QString id)
{
    std::optional<TaxonomyItem> custom;
    // An empty id, a built-in course or a source without a dao skips the read; the coroutine then
    // never suspends and the field is up to date when the caller regains control.
    if (!id.isEmpty() && !CourseData::getById(id) && self->m_source.dao) {
        try {
            const auto row = co_await self->m_source.dao->getEntryById<TaxonomyKind::Course>(id);
            if (row)
                custom = TaxonomyChoices::customItem<TaxonomyKind::Course>(*row);
        } catch (...) {
            // Shown as the id itself, like an id that matches nothing.
            error_report::log(u"Taxonomy", u"Reading a custom course failed", std::current_exception());
        }
    }
    // A late answer, for a field that has gone or been given a newer id, is dropped.
    if (!self || generation != self->m_generation)
        co_return;
    self->m_item = TaxonomyChoices::resolve(TaxonomyKind::Course, id, custom);
    if (self->m_item)
        self->m_item = TaxonomyChoices::shown(TaxonomyKind::Course, *self->m_item, TaxonomyTranslator::of(self));
    // Set together with the item, so isResolved() turns true only when the shown course belongs to
    // the latest id.
    self->m_resolvedGeneration = generation;
    self->showItem();
}

QCoro::Task<void> CoursePicker::pick(QPointer<CoursePicker> self)
{
    const std::optional<QString> chosen = co_await showCoursePickerDialog(self, self->m_source, self->m_courseId);
    // Three outcomes: no value means dismissed and emits nothing, an empty string is the "None"
    // button and emits no id, and any other string is emitted as the chosen id.
    if (!self || !chosen)
        co_return;
    emit self->changed(chosen->isEmpty() ? std::nullopt : chosen);
}

void CoursePicker::showItem()
{
    if (m_item)
        m_box->showValue(m_item->emoji, {}, {m_item->name}, false);
    else
        m_box->showValue({}, kMenuIcon, {}, false);
}

} // namespace quillmere

#include "moc_course_picker.cpp"
