// Every page the window can show, with the shell around it and the sheets and menus its main
// actions open, speaks the window's language: no text a user sees is the English form of a text
// the language translates, a catalogue key or a route.
#include <gtest/gtest.h>

#include "root_view_fixture.h"

#include "data/ingredient_substitutions.h"
#include "database/tags_dao.h"
#include "l10n/app_localizations.h"
#include "l10n/app_localizations_delegate.h"
#include "l10n/context_catalogue.h"
#include "router/app_router.h"
#include "router/route_table.h"
#include "services/nutrition/nutrition_calculation_result.h"
#include "support/catalogue_texts.h"
#include "support/editor_fixture_store.h"
#include "support/param_name.h"
#include "support/test_database.h"
#include "ui/screens/editor/editor_details_page.h"
#include "ui/screens/editor/recipe_edit_screen.h"
#include "ui/screens/help/help_steps_page.h"
#include "ui/screens/help/help_topic_card.h"
#include "ui/screens/help/import_guides_screen.h"
#include "ui/screens/recipe/header_circle_button.h"
#include "ui/screens/recipe/recipe_header.h"
#include "ui/screens/recipe/recipe_screen.h"
#include "ui/shell/app_root_view.h"
#include "ui/shell/shell_commands.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/choice_dialog.h"
#include "ui/widgets/context_menu.h"
#include "ui/widgets/nutrition/nutrition_results_view.h"
#include "ui/widgets/recipe_share_sheet/recipe_share_actions.h"
#include "ui/widgets/taxonomy_picker/category_picker.h"
#include "ui/widgets/taxonomy_picker/course_picker.h"
#include "ui/widgets/taxonomy_picker/taxonomy_field_box.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextItem>

#include <algorithm>
#include <climits>
#include <optional>

namespace quillmere::test {
namespace screen_language_test {

struct ScreenLanguage {
    const char* name;
    const char* code;
};

// A paint engine that keeps the text of every text item drawn through it and draws nothing:
// painted controls (rows, chips, menu entries) show their words only this way.
class TextRecordingEngine final : public QPaintEngine {
public:
    TextRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) { }
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override { }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { }
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { }
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override { }
    void drawPath(const QPainterPath&) override { }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { }
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override { }
    void drawLines(const QLineF*, int) override { }
    void drawRects(const QRectF*, int) override { }
    void drawEllipse(const QRectF&) override { }
    void drawPoints(const QPointF*, int) override { }
    void drawTextItem(const QPointF&, const QTextItem& item) override { texts << item.text(); }
    Type type() const override { return QPaintEngine::User; }

    QStringList texts;
};

class TextRecorder final : public QPaintDevice {
public:
    explicit TextRecorder(const QWidget* widget) : m_size(widget->size()), m_dpi(widget->logicalDpiX()) { }
    QPaintEngine* paintEngine() const override { return &m_engine; }
    QStringList texts() const { return m_engine.texts; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        case PdmWidthMM: return qRound(m_size.width() * 25.4 / m_dpi);
        case PdmHeightMM: return qRound(m_size.height() * 25.4 / m_dpi);
        case PdmNumColors: return INT_MAX;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return m_dpi;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    QSize m_size;
    int m_dpi;
    mutable TextRecordingEngine m_engine;
};

// What the widget draws itself, its children left out. Lines a wrapped text was broken into are
// also given joined, so the whole text is seen as written.
QStringList paintedTexts(QWidget* widget)
{
    if (widget->size().isEmpty())
        return {};
    TextRecorder recorder(widget);
    widget->render(&recorder, QPoint(), QRegion(), QWidget::RenderFlags());
    QStringList texts = recorder.texts();
    if (texts.size() > 1)
        texts << texts.join(u' ');
    return texts;
}

QString plain(const QString& text, Qt::TextFormat format)
{
    if (format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text)))
        return QTextDocumentFragment::fromHtml(text).toPlainText();
    return text;
}

// The texts a user can see in the window: what every shown widget draws, and what the controls
// hold that shows on hover, when empty or once scrolled to (tooltips, placeholders, list rows).
QStringList visibleTexts(QWidget* window)
{
    QStringList texts;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* widget : std::as_const(widgets)) {
        if (!widget->isVisible())
            continue;
        texts << paintedTexts(widget) << widget->toolTip() << widget->accessibleName();
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            texts << plain(label->text(), label->textFormat());
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            texts << QString(button->text()).replace(QStringLiteral("&&"), QStringLiteral("&"));
        if (const auto* field = qobject_cast<const QLineEdit*>(widget))
            texts << field->placeholderText();
        if (const auto* edit = qobject_cast<const QTextEdit*>(widget))
            texts << edit->placeholderText();
        if (const auto* edit = qobject_cast<const QPlainTextEdit*>(widget))
            texts << edit->placeholderText();
        if (const auto* box = qobject_cast<const QComboBox*>(widget)) {
            for (int i = 0; i < box->count(); ++i)
                texts << box->itemText(i);
        }
        if (const auto* view = qobject_cast<const QAbstractItemView*>(widget); view && view->model()) {
            const QAbstractItemModel* model = view->model();
            for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
                for (int column = 0; column < model->columnCount(view->rootIndex()); ++column) {
                    const QModelIndex index = model->index(row, column, view->rootIndex());
                    for (const int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole)}) {
                        const QVariant value = index.data(role);
                        if (value.typeId() == QMetaType::QString)
                            texts << value.toString();
                    }
                }
            }
        }
        for (const QAction* action : widget->actions())
            texts << action->text() << action->toolTip();
    }
    for (QString& text : texts)
        text = text.trimmed();
    texts.removeAll(QString());
    texts.removeDuplicates();
    return texts;
}

// Keys whose English text stays in every language: names of products and services, the ISBN
// and its sample number, and the version line (the app's name and a number). A calories figure
// is kept too: the charts draw their figure and the unit "cal" apart, and the two read as it.
const QSet<QString>& keptKeys()
{
    static const QSet<QString> kept{QStringLiteral("okLabel"), QStringLiteral("discord"),
        QStringLiteral("nutritionCaloriesShort"),
        QStringLiteral("importGuideInstagramTitle"), QStringLiteral("importGuideTiktokTitle"),
        QStringLiteral("importGuideYoutubeTitle"), QStringLiteral("importGuidePinterestTitle"),
        QStringLiteral("isbnTypeLabel"), QStringLiteral("isbnTypeHint"), QStringLiteral("menuAppVersion")};
    return kept;
}

// Shown texts that are no catalogue text: the fixture library's own names, as a user wrote them.
const QSet<QString>& userTexts()
{
    // Tag names are the library's data, shown as stored: the seeded ones ("Vegan", "Crowd Pleaser")
    // read like English texts of the catalogue.
    static const QSet<QString> texts = [] {
        QSet<QString> out{QStringLiteral("cb_home")};
        for (const TagsCompanion& tag : TagsDao::builtInTags())
            out.insert(tag.name.value());
        // The substitution table is shown in English in every language, its group names too.
        for (const IngredientSubEntry& entry : ingredientSubstitutions()) {
            out.insert(entry.ingredient);
            out.insert(entry.category);
            for (const IngredientSub& sub : entry.substitutes)
                out << sub.name << sub.ratio << sub.note;
        }
        return out;
    }();
    return texts;
}

class ScreensInLanguage : public RootViewTest, public testing::WithParamInterface<ScreenLanguage> {
protected:
    QString language() const override { return QString::fromUtf8(GetParam().code); }

    void SetUp() override
    {
        // As at start-up, the application speaks the chosen language too: controls made before
        // a page takes them find their catalogue there.
        // A scope an earlier start left there is the one found, so it takes the language.
        m_applicationScope = qApp->findChild<LocalizationScope*>(QString(), Qt::FindDirectChildrenOnly);
        if (m_applicationScope)
            m_earlierLocale = m_applicationScope->locale();
        else
            m_applicationScope = new LocalizationScope(qApp);
        ASSERT_TRUE(m_applicationScope->setLocale(AppLocale(language())));
        RootViewTest::SetUp();
        storeEditorRecipeFixtures(m_context->database().database(), editorRecipeFixtures());
        m_english = std::make_unique<EnglishForms>(language(), keptKeys());
        for (int key = 0; key < kMessageKeyCount; ++key)
            m_keys.insert(QString::fromUtf8(messageKeyName(MessageKey(key))));
    }

    void TearDown() override
    {
        AppSnackbar::dismiss();
        m_root->router().go(QStringLiteral("/"));
        settle();
        // A page still reading would resume after the library it reads is gone.
        waitUntil([this] {
            for (const RecipeEditScreen* page : m_window->findChildren<RecipeEditScreen*>()) {
                if (page->state() == RecipeEditScreen::State::loading)
                    return false;
            }
            return true;
        });
        RootViewTest::TearDown();
        if (m_earlierLocale)
            (void)m_applicationScope->setLocale(*m_earlierLocale);
        else
            delete m_applicationScope;
    }

    // Lets a page's reads arrive and its layout settle.
    void wait(int ms = 300)
    {
        settle();
        QTest::qWait(ms);
        settle();
    }

    // Every shown text that is English the language translates, a key or a route.
    QStringList untranslated(QWidget* root)
    {
        static const QRegularExpression route(QStringLiteral("^/[a-z0-9:/_-]*[a-z][a-z0-9:/_-]*$"));
        QStringList found;
        for (const QString& text : visibleTexts(root)) {
            if (userTexts().contains(text))
                continue;
            if (const QString key = m_english->keyOf(text); !key.isEmpty())
                found << QStringLiteral("\"%1\" is English (%2)").arg(text, key);
            else if (m_keys.contains(text))
                found << QStringLiteral("\"%1\" is a key").arg(text);
            else if (route.match(text).hasMatch())
                found << QStringLiteral("\"%1\" is a route").arg(text);
            else if (namesCtrlInEnglish(text, language()))
                found << QStringLiteral("\"%1\" names Ctrl in English").arg(text);
        }
        return found;
    }

    void expectTranslated(const QString& where, QWidget* root = nullptr)
    {
        const QStringList found = untranslated(root ? root : m_window.get());
        EXPECT_TRUE(found.isEmpty()) << where.toStdString() << ":\n  " << found.join(QStringLiteral("\n  ")).toStdString();
    }

    // Closes every sheet and menu the window shows.
    void closeOverlays()
    {
        for (AdaptiveSheet* sheet : m_window->findChildren<AdaptiveSheet*>())
            sheet->finish();
        for (AppContextMenu* menu : m_window->findChildren<AppContextMenu*>())
            menu->dismiss();
        wait();
    }

    LocalizationScope* m_applicationScope = nullptr;
    std::optional<AppLocale> m_earlierLocale;
    std::unique_ptr<EnglishForms> m_english;
    QSet<QString> m_keys;
};

// A location for a route, its parameters naming the fixture library's rows.
QString sampleLocation(const RouteDefinition& definition)
{
    QString location = definition.pattern;
    location.replace(QStringLiteral(":cookbookId"), QStringLiteral("cb_home"));
    location.replace(QStringLiteral(":id"), QStringLiteral("r_pancakes"));
    location.replace(QStringLiteral(":code"), QStringLiteral("abc123"));
    location.replace(QStringLiteral(":userId"), QStringLiteral("user1"));
    location.replace(QStringLiteral(":index"), QStringLiteral("0"));
    return location;
}

TEST_P(ScreensInLanguage, EveryRouteShowsNoEnglishKeyOrRoute)
{
    for (const RouteDefinition& definition : routeTable()) {
        if (definition.id == Route::Splash)
            continue; // start-up's own page, which shows no words
        const QString location = sampleLocation(definition);
        m_root->router().go(location);
        wait();
        expectTranslated(location);
        AppSnackbar::dismiss();
    }
}

TEST_P(ScreensInLanguage, SheetsAndMenusOfTheMainActionsShowNoEnglish)
{
    m_root->router().go(QStringLiteral("/"));
    wait();
    m_root->commands().importRecipe();
    wait();
    expectTranslated(QStringLiteral("import sheet"));
    closeOverlays();
    m_root->commands().newRecipe();
    wait();
    expectTranslated(QStringLiteral("new recipe chooser"));
    closeOverlays();

    m_root->router().go(QStringLiteral("/recipe/r_pancakes"));
    ASSERT_TRUE(waitUntil([this] {
        const auto* page = m_window->findChild<RecipeScreen*>();
        return page && page->content().has_value();
    }));
    wait();
    auto* recipe = m_window->findChild<RecipeScreen*>();
    recipe->header()->moreButton()->click();
    wait();
    expectTranslated(QStringLiteral("recipe actions menu"));
    closeOverlays();
    recipe->openShoppingListWizard();
    wait(600);
    expectTranslated(QStringLiteral("shopping list wizard"));
    closeOverlays();

    m_root->router().go(QStringLiteral("/recipe/r_pancakes/edit"));
    ASSERT_TRUE(waitUntil([this] {
        const auto* editor = m_window->findChild<RecipeEditScreen*>();
        return editor && editor->state() == RecipeEditScreen::State::editing;
    }));
    wait();
    auto* details = m_window->findChild<RecipeEditScreen*>()->detailsPage();
    details->coursePicker()->box()->click();
    wait();
    expectTranslated(QStringLiteral("course picker"));
    closeOverlays();
    details->categoryPicker()->box()->click();
    wait();
    expectTranslated(QStringLiteral("category picker"));
    closeOverlays();
}

// Each guide's page, the other apps' ones too, and the card of the guides that leads to a transfer.
TEST_P(ScreensInLanguage, EveryImportGuideShowsNoEnglish)
{
    m_root->router().go(routeLocation(Route::ImportGuides));
    wait();
    const auto shownGuides = [this] {
        for (ImportGuidesScreen* page : m_window->findChildren<ImportGuidesScreen*>()) {
            if (page->isVisible())
                return page;
        }
        return static_cast<ImportGuidesScreen*>(nullptr);
    };
    ASSERT_NE(shownGuides(), nullptr);
    expectTranslated(QStringLiteral("import guides"));
    const std::size_t count = shownGuides()->cards().size();
    ASSERT_GT(count, 20u);
    for (std::size_t i = 0; i < count; ++i) {
        HelpTopicCard* card = shownGuides()->cards()[i];
        const QString id = card->topicId();
        card->click();
        ASSERT_TRUE(waitUntil([this] {
            const auto pages = m_window->findChildren<HelpStepsPage*>();
            return std::any_of(pages.begin(), pages.end(), [](const HelpStepsPage* page) { return page->isVisible(); });
        })) << id.toStdString();
        wait(100);
        expectTranslated(QStringLiteral("import guide ") + id);
        ASSERT_TRUE(m_root->router().back());
        ASSERT_TRUE(waitUntil([&] { return shownGuides() != nullptr; }));
        wait(100);
    }
}

// Questions and results that only a library with links or a calculation reach, shown over the window.
TEST_P(ScreensInLanguage, LinkedExportQuestionAndNutritionResultsShowNoEnglish)
{
    m_root->router().go(QStringLiteral("/"));
    wait();
    Recipe crust;
    crust.title = QStringLiteral("Crust");
    const auto l10n = contextCatalogue(m_window.get());
    QCoro::Task<std::optional<bool>> asking
        = askChoice(m_window.get(), RecipeShareActions::linkedQuestion(QStringLiteral("Pie"), {crust, crust}, *l10n));
    wait();
    expectTranslated(QStringLiteral("linked recipes question"));
    closeOverlays();
    ASSERT_TRUE(asking.isReady());

    NutritionCalculationResult result;
    result.nutrition = NutritionData{.calories = 100, .protein = 120, .carbohydrates = 10, .fat = 160, .fiber = 60,
        .sugar = 12};
    IngredientNutritionResult edited;
    edited.ingredient.name = QStringLiteral("flour");
    edited.status = MatchStatus::matched;
    edited.nutrition = NutritionData{.calories = 90};
    IngredientNutritionResult linked;
    linked.ingredient.name = QStringLiteral("dough");
    linked.status = MatchStatus::linkedRecipeMissing;
    IngredientNutritionResult unlinked;
    unlinked.ingredient.name = QStringLiteral("crust");
    unlinked.status = MatchStatus::linkedRecipe;
    result.ingredientResults = {edited, linked, unlinked};
    auto* view = new NutritionResultsView({result, {QStringLiteral("flour")}, {}, {}, QStringLiteral("4")}, m_window.get());
    view->setGeometry(0, 0, 600, view->sizeHint().height());
    view->show();
    wait();
    expectTranslated(QStringLiteral("nutrition results"), view);
    delete view;
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreensInLanguage,
    testing::Values(ScreenLanguage{"German", "de"}, ScreenLanguage{"Japanese", "ja"}), ParamName());

} // namespace screen_language_test
} // namespace quillmere::test
