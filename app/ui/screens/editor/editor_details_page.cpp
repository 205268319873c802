/*
 * Builds the details form and ties each input to the EditorContent passed in by reference. Inputs
 * start out from the content; their change handlers write the new value back and then emit
 * edited(), so a listener finds the content already up to date. The photo box and the nutrition
 * section are filled from the content by showPhoto() and showNutrition(), which therefore have to
 * run after the content has changed.
 */
#include "ui/screens/editor/editor_details_page.h"

#include "l10n/context_catalogue.h"
#include "ui/screens/editor/editor_nutrition_section.h"
#include "ui/screens/editor/rating_selector.h"
#include "ui/widgets/photo_picker/photo_picker_box.h"
#include "ui/widgets/tag_picker/tag_picker.h"
#include "ui/widgets/taxonomy_picker/category_picker.h"
#include "ui/widgets/taxonomy_picker/course_picker.h"

#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace quillmere {

namespace {

QLabel* sectionTitle(const QString& text)
{
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setPixelSize(16);
    font.setBold(true);
    label->setFont(font);
    return label;
}

// Adding the field to the box's layout makes it the box's child, so callers place the returned box
// in their own layout and keep the field pointer for access.
QWidget* labelled(const QString& label, QWidget* field)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* caption = new QLabel(label);
    QFont font = caption->font();
    font.setPixelSize(12);
    caption->setFont(font);
    column->addWidget(caption);
    column->addWidget(field);
    return box;
}

// A missing record and one that fails to parse both give nullopt, so either way the section shows
// its Calculate card. The stored JSON is not touched.
std::optional<NutritionData> nutritionOf(const EditorContent& content)
{
    if (!content.nutrition)
        return std::nullopt;
    NutritionDataReadResult read = NutritionData::fromJson(*content.nutrition);
    return read.ok() ? read.data : std::nullopt;
}

} // namespace

// The content is kept by reference and the handlers write to it for as long as the page lives, so
// it must outlive the page.
EditorDetailsPage::EditorDetailsPage(EditorDetailsServices services, EditorContent& content, QWidget* parent)
    : QWidget(parent), m_content(content)
{
    setObjectName(QStringLiteral("editorDetailsPage"));
    setMaximumWidth(kMaxWidth);
    const auto l10n = contextCatalogue(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    m_photo = new PhotoPickerBox(services.picker, services.clock);
    column->addWidget(m_photo);
    // Filled before photoChanged is connected, so this first display can't come back as an edit.
    showPhoto();
    connect(m_photo, &PhotoPickerBox::photoChanged, this, [this](const QString& path) {
        // A null path, not merely an empty one, means the photo was removed. defaultPicture is
        // left alone here, so a recipe that still has a built-in picture hands it to the box again
        // in showPhoto().
        if (path.isNull()) {
            m_content.picturePath.reset();
        } else {
            m_content.picturePath = path;
            // A chosen photo replaces the built-in picture for good.
            m_content.defaultPicture.reset();
        }
        showPhoto();
        Q_EMIT edited();
    });

    m_title = addLineField(l10n->recipeFieldTitle(), l10n->hintTitleExample(), &EditorContent::title);
    m_title->setObjectName(QStringLiteral("recipeTitleField"));
    column->addWidget(labelled(l10n->recipeFieldTitle(), m_title));

    m_description = new QPlainTextEdit(m_content.description);
    m_description->setObjectName(QStringLiteral("recipeDescriptionField"));
    m_description->setPlaceholderText(l10n->hintDescription());
    m_description->setFixedHeight(m_description->fontMetrics().lineSpacing() * 2 + 20);
    connect(m_description, &QPlainTextEdit::textChanged, this, [this] {
        m_content.description = m_description->toPlainText();
        Q_EMIT edited();
    });
    column->addWidget(labelled(l10n->recipeFieldDescription(), m_description));

    // The addresses are those of the objects the references in services point to, not of the
    // by-value parameter, so they stay good after the constructor returns.
    const TaxonomySource taxonomy{&services.taxonomy, &services.ids, m_content.cookbookId};
    m_course = new CoursePicker(taxonomy, m_content.courseId);
    connect(m_course, &CoursePicker::changed, this, [this](const std::optional<QString>& id) {
        m_content.courseId = id;
        // Hands the choice back to the picker once the content holds it, so both carry the same
        // id.
        m_course->setCourseId(id);
        Q_EMIT edited();
    });
    column->addWidget(m_course);
    m_categories = new CategoryPicker(taxonomy, m_content.categoryIds);
    connect(m_categories, &CategoryPicker::changed, this, [this](const std::optional<QString>& ids) {
        m_content.categoryIds = ids;
        m_categories->setCategoryIds(ids);
        Q_EMIT edited();
    });
    column->addWidget(m_categories);
    m_tagPicker = new TagPicker(services.tags, services.ids, m_content.tagIds);
    connect(m_tagPicker, &TagPicker::changed, this, [this](const QStringList& ids) {
        m_content.tagIds = ids;
        Q_EMIT edited();
    });
    column->addWidget(m_tagPicker);

    m_rating = new RatingSelector;
    m_rating->setRating(m_content.rating);
    connect(m_rating, &RatingSelector::ratingChosen, this, [this](int rating) {
        m_content.rating = rating;
        m_rating->setRating(rating);
        Q_EMIT edited();
    });
    column->addWidget(m_rating);

    auto* numbers = new QHBoxLayout;
    numbers->setSpacing(12);
    m_servings = addLineField(l10n->recipeFieldServings(), l10n->hintServingsExample(), &EditorContent::servings);
    m_prep = addLineField(l10n->prepMin(), {}, &EditorContent::prepMinutes);
    m_cook = addLineField(l10n->cookMin(), {}, &EditorContent::cookMinutes);
    // Hints guide on-screen keyboards but are no validator: typed or pasted letters still reach
    // the content, which keeps both times as text.
    m_prep->setInputMethodHints(Qt::ImhDigitsOnly);
    m_cook->setInputMethodHints(Qt::ImhDigitsOnly);
    numbers->addWidget(labelled(l10n->recipeFieldServings(), m_servings), 1);
    numbers->addWidget(labelled(l10n->prepMin(), m_prep), 1);
    numbers->addWidget(labelled(l10n->cookMin(), m_cook), 1);
    column->addLayout(numbers);

    m_source = addLineField(l10n->recipeFieldSource(), QStringLiteral("https://..."), &EditorContent::sourceUrl);
    m_source->setInputMethodHints(Qt::ImhUrlCharactersOnly);
    m_source->addAction(QIcon(QStringLiteral(":/icons/link.svg")), QLineEdit::LeadingPosition);
    column->addWidget(labelled(l10n->recipeFieldSource(), m_source));

    column->addWidget(sectionTitle(l10n->notesTitle()));
    m_notes = new QPlainTextEdit(m_content.notes);
    m_notes->setObjectName(QStringLiteral("recipeNotesField"));
    m_notes->setPlaceholderText(l10n->hintNotes());
    // Heights follow the font: with a line spacing of 17 the notes may be 71 to 105 pixels high,
    // which is three to five lines plus 20 pixels.
    const int line = m_notes->fontMetrics().lineSpacing();
    m_notes->setMinimumHeight(line * 3 + 20);
    m_notes->setMaximumHeight(line * 5 + 20);
    connect(m_notes, &QPlainTextEdit::textChanged, this, [this] {
        m_content.notes = m_notes->toPlainText();
        Q_EMIT edited();
    });
    column->addWidget(m_notes);

    column->addWidget(sectionTitle(l10n->nutritionTitle()));
    m_nutrition = new EditorNutritionSection;
    // Forwarded as it is, for the page does no calculation. Whoever stores the new record in the
    // content calls showNutrition() to have it displayed.
    connect(m_nutrition, &EditorNutritionSection::calculateRequested, this, &EditorDetailsPage::calculateRequested);
    connect(m_nutrition, &EditorNutritionSection::clearRequested, this, [this] {
        m_content.nutrition.reset();
        showNutrition();
        Q_EMIT edited();
    });
    column->addWidget(m_nutrition);
    showNutrition();
}

QLineEdit* EditorDetailsPage::addLineField(const QString& label, const QString& hint, QString EditorContent::*field)
{
    // Setting the text through the constructor, before textChanged is connected, keeps opening the
    // page from counting as an edit.
    auto* edit = new QLineEdit(m_content.*field);
    edit->setAccessibleName(label);
    edit->setPlaceholderText(hint);
    edit->setMinimumHeight(40);
    // The member pointer is captured by value, so this one handler serves whichever text field the
    // caller named.
    connect(edit, &QLineEdit::textChanged, this, [this, field](const QString& text) {
        m_content.*field = text;
        Q_EMIT edited();
    });
    return edit;
}

void EditorDetailsPage::showPhoto()
{
    m_photo->setPhoto(m_content.picturePath.value_or(QString()), m_content.defaultPicture.value_or(QString()));
}

void EditorDetailsPage::showNutrition()
{
    m_nutrition->setNutrition(nutritionOf(m_content));
}

void EditorDetailsPage::setCalculating(bool calculating)
{
    m_nutrition->setCalculating(calculating);
}

} // namespace quillmere

#include "moc_editor_details_page.cpp"
