/*
 * Builds the catalogue of import guides in the language of the localisations it is given, and
 * tells whether a guide matches a search text. buildCategories() calls one builder per category;
 * each builder makes its steps with step() and joins them to a GuideHead through guide(), or
 * through appGuide() where the last two steps are the common ones. The texts are fetched while
 * building and nothing is cached, so a change of language needs a new call. For searching,
 * normalizeQuery() must run once on the typed text before guideMatchesQuery() is asked about each
 * guide, because the latter lowers only the guide's own texts.
 */
#include "ui/screens/help/import_guide_catalogue.h"

#include "l10n/app_localizations.h"
#include "utils/unicode_trim.h"

namespace quillmere::import_guides {

namespace {

// Makes one step. A picture is attached only when fileName is given; assetDescription is read in
// that case alone, so the two belong together. A step with a tip but no picture passes nullptr
// twice to reach the last parameter.
GuideStep step(QString icon, QString title, QString description, const char* fileName = nullptr,
    const char* assetDescription = nullptr, std::optional<QString> tip = std::nullopt)
{
    // GuideStep is filled by position, and its order differs from the parameters here: title and
    // description come before the icon. Most of these are QStrings, so a swap would compile and
    // show the wrong text.
    GuideStep s{std::move(title), std::move(description), std::move(icon), std::nullopt, std::move(tip)};
    if (fileName)
        s.asset = StepAsset{AssetType::screenshot, QString::fromUtf8(assetDescription), QString::fromLatin1(fileName)};
    return s;
}

// The part of a guide that comes before its steps. The builders fill it by position in braces, so
// a new or moved field means changing every guide below. A tag of std::nullopt means the guide has
// none.
struct GuideHead {
    const char* id;
    QString icon;
    // Alpha comes first and counts, since guide() uses fromRgba(): 0xFF7C3AED is opaque, with red
    // 7C, green 3A and blue ED. Written without the leading FF the colour would be fully
    // transparent.
    quint32 argb;
    QString title;
    QString subtitle;
    std::optional<QString> tag;
    QString difficulty;
    QString timeEstimate;
};

// Turns a head and its steps into an ImportGuide. Both are taken by value and moved on, so callers
// can hand over temporaries without copying the strings again.
ImportGuide guide(GuideHead head, std::vector<GuideStep> steps)
{
    // Made once and copied, because the id fills two fields of ImportGuide: the first one and the
    // one just before the steps. The two are therefore equal in every guide built here.
    const QString id = QString::fromLatin1(head.id);
    return ImportGuide{id, std::move(head.icon), QColor::fromRgba(head.argb), std::move(head.title),
        std::move(head.subtitle), std::move(head.tag), std::move(head.difficulty), std::move(head.timeEstimate), id,
        std::move(steps)};
}

// Wraps text that is not translated, such as an app's name or a file ending. Going through this
// function marks it as deliberately outside the localisations.
QString fixed(const char* text)
{
    return QString::fromUtf8(text);
}

// Shared by the open and review steps of many guides, so a change here shows in several categories
// at once.
const QString kOpenIcon = QStringLiteral(":/icons/file_open.svg");
const QString kDoneIcon = QStringLiteral(":/icons/check_circle_outlined.svg");

// The per-app guides share their shape: settings, export, open the file here, review.
ImportGuide appGuide(const AppLocalizations& l, GuideHead head, GuideStep first, GuideStep second, QString openText,
    QString reviewText)
{
    // The result has four steps in every case: the two given, then opening the file and reviewing
    // the import. Only the descriptions of the last two can be chosen, with no picture and no tip.
    // A guide that needs a tip there, or another number of steps, has to call guide() directly, as
    // Meal-Master and Cooklang do.
    return guide(std::move(head), {std::move(first), std::move(second),
        step(kOpenIcon, l.importGuideStepOpenInApp(), std::move(openText)),
        step(kDoneIcon, l.importGuideStepReviewImport(), std::move(reviewText))});
}

// A category of a single guide. It uses none of the shared pictures below: each of its five steps
// has a picture of its own, including the preview at the end.
std::vector<ImportGuide> aiGuides(const AppLocalizations& l)
{
    return {guide({"ai", QStringLiteral(":/icons/auto_awesome.svg"), 0xFF7C3AED, l.importGuideAiTitle(),
        l.importGuideAiSubtitle(), l.importGuideTagNew(), l.importGuideDifficultyEasy(), l.importGuideTime1Min()}, {
        step(QStringLiteral(":/icons/add_circle_outlined.svg"), l.importGuideAiStep1Title(), l.importGuideAiStep1Desc(),
            "ai_import.jpg", "Home > Add Recipe > Import > AI button highlighted"),
        step(QStringLiteral(":/icons/content_copy.svg"), l.importGuideAiStep2Title(), l.importGuideAiStep2Desc(),
            "ai_copy_prompt.jpg", "Copy prompt button highlighted"),
        step(QStringLiteral(":/icons/smart_toy.svg"), l.importGuideAiStep3Title(), l.importGuideAiStep3Desc(),
            "ai_copy_output.jpg", "AI response with JSON recipe, copy button visible"),
        step(QStringLiteral(":/icons/content_paste.svg"), l.importGuideAiStep4Title(), l.importGuideAiStep4Desc(),
            "ai_paste_output.jpg", "Paste button and preview button in Quillmere"),
        step(kDoneIcon, l.importGuideAiStep5Title(), l.importGuideAiStep5Desc(), "ai_import_preview.jpg",
            "Import preview showing parsed AI recipe ready to save"),
    })};
}

// Pictures used by more than one guide. The share list appears in the Instagram, TikTok and
// website guides, the preview in those three and in YouTube and Pinterest. Replacing a file or its
// description changes all of them, so a guide that needs a different picture should name its own,
// as the text guide does.
constexpr auto kFinalShare = "final_share.jpg";
constexpr auto kFinalShareText = "Full app list with Quillmere circled";
constexpr auto kPreview = "import_preview.jpg";
constexpr auto kPreviewText = "Import preview showing recipe ready to import";

// The guides are returned in the order they are pushed. The difficulty and the time are fetched
// once and copied into each head, which is cheap because QString shares its data until one copy is
// changed.
std::vector<ImportGuide> socialGuides(const AppLocalizations& l)
{
    const QString easy = l.importGuideDifficultyEasy();
    const QString halfMinute = l.importGuideTime30Sec();
    std::vector<ImportGuide> guides;
    guides.push_back(guide({"instagram", QStringLiteral(":/icons/photo_camera_rounded.svg"), 0xFFE1306C,
        l.importGuideInstagramTitle(), l.importGuideInstagramSubtitle(), l.importGuideTagPopular(), easy, halfMinute}, {
        step(QStringLiteral(":/icons/search.svg"), l.importGuideInstagramStep1Title(), l.importGuideInstagramStep1Desc(),
            "ig_recipe_reel.jpg", "Instagram Reel showing a recipe video"),
        // The file is spelt so on purpose: it is the name the picture ships under.
        step(QStringLiteral(":/icons/send.svg"), l.importGuideInstagramStep2Title(), l.importGuideInstagramStep2Desc(),
            "ig_share_buton.jpg", "Instagram share button circled"),
        step(QStringLiteral(":/icons/apps.svg"), l.importGuideInstagramStep3Title(), l.importGuideInstagramStep3Desc(),
            "ig_share_sheet.jpg", "Share sheet with app options", l.importGuideInstagramStep3Tip()),
        step(QStringLiteral(":/icons/more_horiz.svg"), l.importGuideInstagramStep4Title(),
            l.importGuideInstagramStep4Desc(), kFinalShare, kFinalShareText),
        step(kDoneIcon, l.importGuideInstagramStep5Title(), l.importGuideInstagramStep5Desc(), kPreview, kPreviewText),
    }));
    // 0xFF000000 is opaque black. Here the leading FF matters most: without it the value would be
    // plain 0, which is fully transparent.
    guides.push_back(guide({"tiktok", QStringLiteral(":/icons/music_note_rounded.svg"), 0xFF000000,
        l.importGuideTiktokTitle(), l.importGuideTiktokSubtitle(), l.importGuideTagPopular(), easy, halfMinute}, {
        step(QStringLiteral(":/icons/search.svg"), l.importGuideTiktokStep1Title(), l.importGuideTiktokStep1Desc(),
            "tt_recipe_video.jpg", "TikTok recipe video with share arrow visible"),
        step(QStringLiteral(":/icons/arrow_forward.svg"), l.importGuideTiktokStep2Title(), l.importGuideTiktokStep2Desc(),
            "tt_share_arrow.jpg", "TikTok share arrow highlighted"),
        step(QStringLiteral(":/icons/link.svg"), l.importGuideTiktokStep3Title(), l.importGuideTiktokStep3Desc(),
            "tt_copy_link.jpg", "TikTok share menu with Copy Link", l.importGuideTiktokStep3Tip()),
        step(QStringLiteral(":/icons/more_horiz.svg"), l.importGuideTiktokStep4Title(), l.importGuideTiktokStep4Desc(),
            kFinalShare, kFinalShareText),
        step(kDoneIcon, l.importGuideTiktokStep5Title(), l.importGuideTiktokStep5Desc(), kPreview, kPreviewText),
    }));
    // Four steps rather than five: once the link is copied the guide goes straight to the preview,
    // without the step that shows the full app list.
    guides.push_back(guide({"youtube", QStringLiteral(":/icons/play_circle.svg"), 0xFFFF0000,
        l.importGuideYoutubeTitle(), l.importGuideYoutubeSubtitle(), std::nullopt, easy, halfMinute}, {
        step(QStringLiteral(":/icons/ondemand_video.svg"), l.importGuideYoutubeStep1Title(),
            l.importGuideYoutubeStep1Desc(), "yt_recipe_video.jpg", "YouTube recipe video with share button visible"),
        step(QStringLiteral(":/icons/share.svg"), l.importGuideYoutubeStep2Title(), l.importGuideYoutubeStep2Desc(),
            "yt_share_button.jpg", "YouTube share button highlighted"),
        step(QStringLiteral(":/icons/content_copy.svg"), l.importGuideYoutubeStep3Title(), l.importGuideYoutubeStep3Desc(),
            "yt_copy_link.jpg", "YouTube share options with Copy Link", l.importGuideYoutubeStep3Tip()),
        step(kDoneIcon, l.importGuideYoutubeStep4Title(), l.importGuideYoutubeStep4Desc(), kPreview, kPreviewText),
    }));
    // Also four steps. The tip sits on the second one, about the source link, while in the other
    // three social guides it is on the third.
    guides.push_back(guide({"pinterest", QStringLiteral(":/icons/push_pin_rounded.svg"), 0xFFE60023,
        l.importGuidePinterestTitle(), l.importGuidePinterestSubtitle(), std::nullopt, easy, halfMinute}, {
        step(QStringLiteral(":/icons/open_in_new.svg"), l.importGuidePinterestStep1Title(),
            l.importGuidePinterestStep1Desc(), "pin_recipe_pin.jpg", "Pinterest pin showing a recipe"),
        step(QStringLiteral(":/icons/link.svg"), l.importGuidePinterestStep2Title(), l.importGuidePinterestStep2Desc(),
            "pin_source_link.jpg", "Pinterest source link highlighted", l.importGuidePinterestStep2Tip()),
        step(QStringLiteral(":/icons/share.svg"), l.importGuidePinterestStep3Title(), l.importGuidePinterestStep3Desc(),
            "pin_share_via.jpg", "Share via dialog with Quillmere option"),
        step(kDoneIcon, l.importGuidePinterestStep4Title(), l.importGuidePinterestStep4Desc(), kPreview, kPreviewText),
    }));
    return guides;
}

// The one guide with the 15 second estimate and the "easiest" tag. Its tip is on the last step,
// after the shared preview picture, so all six arguments of step() are used there.
std::vector<ImportGuide> websiteGuides(const AppLocalizations& l)
{
    return {guide({"website", QStringLiteral(":/icons/link_rounded.svg"), 0xFF2196F3, l.importGuideWebsiteTitle(),
        l.importGuideWebsiteSubtitle(), l.importGuideTagEasiest(), l.importGuideDifficultyEasy(),
        l.importGuideTime15Sec()}, {
        step(QStringLiteral(":/icons/travel_explore.svg"), l.importGuideWebsiteStep1Title(),
            l.importGuideWebsiteStep1Desc(), "web_recipe_page.jpg", "Recipe website page"),
        step(QStringLiteral(":/icons/content_copy.svg"), l.importGuideWebsiteStep2Title(),
            l.importGuideWebsiteStep2Desc(), "web_copy_url.jpg", "Copy URL from browser"),
        step(QStringLiteral(":/icons/more_horiz.svg"), l.importGuideWebsiteStep3Title(),
            l.importGuideWebsiteStep3Desc(), "web_more_button.jpg", "Browser More button to share"),
        step(QStringLiteral(":/icons/apps.svg"), l.importGuideWebsiteStep4Title(), l.importGuideWebsiteStep4Desc(),
            kFinalShare, kFinalShareText),
        step(kDoneIcon, l.importGuideWebsiteStep5Title(), l.importGuideWebsiteStep5Desc(), kPreview, kPreviewText,
            l.importGuideWebsiteStep5Tip()),
    })};
}

// Three ways to import from something other than a link: a photo, a PDF and pasted text. All have
// the same difficulty and time, so both are fetched once.
std::vector<ImportGuide> photoGuides(const AppLocalizations& l)
{
    const QString easy = l.importGuideDifficultyEasy();
    const QString halfMinute = l.importGuideTime30Sec();
    std::vector<ImportGuide> guides;
    // This guide ends on an editing icon and its own review picture instead of kDoneIcon and
    // kPreview. It is also the only one in the catalogue with two tips, on its first and last
    // steps.
    guides.push_back(guide({"photo", QStringLiteral(":/icons/photo_camera_outlined.svg"), 0xFF9C27B0,
        l.importGuidePhotoTitle(), l.importGuidePhotoSubtitle(), std::nullopt, easy, halfMinute}, {
        step(QStringLiteral(":/icons/photo_camera.svg"), l.importGuidePhotoStep1Title(), l.importGuidePhotoStep1Desc(),
            "photo_capture.jpg", "Camera capturing a recipe from a cookbook", l.importGuidePhotoStep1Tip()),
        step(QStringLiteral(":/icons/add_photo_alternate.svg"), l.importGuidePhotoStep2Title(),
            l.importGuidePhotoStep2Desc(), "photo_select.jpg", "Photo picker showing gallery and camera options"),
        step(QStringLiteral(":/icons/photo_library.svg"), l.importGuidePhotoStep3Title(), l.importGuidePhotoStep3Desc(),
            "photo_select_image.jpg", "Selecting an image from gallery"),
        step(QStringLiteral(":/icons/edit_note.svg"), l.importGuidePhotoStep4Title(), l.importGuidePhotoStep4Desc(),
            "photo_review.jpg", "Import preview from photo scan", l.importGuidePhotoStep4Tip()),
    }));
    // No step here names a picture, so each has an empty asset. Whatever displays a guide must be
    // able to handle steps without one.
    guides.push_back(guide({"pdf", QStringLiteral(":/icons/picture_as_pdf_outlined.svg"), 0xFFFF5722,
        l.importGuidePdfTitle(), l.importGuidePdfSubtitle(), std::nullopt, easy, halfMinute}, {
        step(QStringLiteral(":/icons/description.svg"), l.importGuidePdfStep1Title(), l.importGuidePdfStep1Desc()),
        step(kOpenIcon, l.importGuidePdfStep2Title(), l.importGuidePdfStep2Desc()),
        step(QStringLiteral(":/icons/checklist.svg"), l.importGuidePdfStep3Title(), l.importGuidePdfStep3Desc()),
        step(kDoneIcon, l.importGuidePdfStep4Title(), l.importGuidePdfStep4Desc()),
    }));
    // Each step has a picture, and the last uses its own preview rather than kPreview.
    guides.push_back(guide({"text", QStringLiteral(":/icons/text_snippet_outlined.svg"), 0xFF607D8B,
        l.importGuideTextTitle(), l.importGuideTextSubtitle(), std::nullopt, easy, halfMinute}, {
        step(QStringLiteral(":/icons/content_copy.svg"), l.importGuideTextStep1Title(), l.importGuideTextStep1Desc(),
            "text_copy_source.jpg", "Copying recipe text from a message or email"),
        step(QStringLiteral(":/icons/add_circle_outlined.svg"), l.importGuideTextStep2Title(),
            l.importGuideTextStep2Desc(), "text_add_menu.jpg", "Add recipe menu with From Text option"),
        step(QStringLiteral(":/icons/content_paste.svg"), l.importGuideTextStep3Title(), l.importGuideTextStep3Desc(),
            "text_paste_field.jpg", "Text paste field with recipe text", l.importGuideTextStep3Tip()),
        step(kDoneIcon, l.importGuideTextStep4Title(), l.importGuideTextStep4Desc(), "text_import_preview.jpg",
            "Import preview from pasted text"),
    }));
    return guides;
}

// Holds one general guide, then the guides for single apps, then the transfer between devices.
// Apps that export a file go through appGuide(); the general guide, Meal-Master, Cooklang and the
// device transfer have other steps and call guide().
std::vector<ImportGuide> otherAppGuides(const AppLocalizations& l)
{
    const QString easy = l.importGuideDifficultyEasy();
    const QString oneMinute = l.importGuideTime1Min();
    const QString fewMinutes = l.importGuideTime2To5Min();
    const QString settings = QStringLiteral(":/icons/settings.svg");
    const QString download = QStringLiteral(":/icons/download.svg");
    const QString web = QStringLiteral(":/icons/language.svg");
    // The per-app cards carry the tag in capitals.
    const QString popular = l.importGuideTagPopular().toUpper();
    // Kept as a QString because it goes straight into the localised texts as an argument, without
    // another call of fixed(). Mealie, Tandoor and Samsung Food use it.
    const QString json = QStringLiteral("JSON");
    // Names of other apps, their sites and file kinds stay as written in every language.
    const auto openFile = [&l](const char* file) { return l.importGuideOpenFileDesc(fixed(file)); };
    // These helpers capture the localisations by reference, which is fine as long as they are used
    // only inside this function. Storing one in a guide would leave it with a reference that may
    // outlive its object.
    const auto openApp = [&l](const char* app) { return l.importGuideStepOpenApp(fixed(app)); };
    const auto exportAs = [&l](const char* format) { return l.importGuideStepExportAs(fixed(format)); };
    std::vector<ImportGuide> guides;
    // The general guide comes first, for apps without an entry of their own. It is the only one in
    // this category with pictures; the guides after it are text and icons alone.
    guides.push_back(guide({"other-apps", QStringLiteral(":/icons/apps_rounded.svg"), 0xFF4CAF50,
        l.importGuideOtherAppsTitle(), l.importGuideOtherAppsSubtitle(), std::nullopt, l.importGuideDifficultyMedium(),
        fewMinutes}, {
        step(download, l.importGuideOtherAppsStep1Title(), l.importGuideOtherAppsStep1Desc(), "other_export.jpg",
            "Export screen from a recipe app", l.importGuideOtherAppsStep1Tip()),
        step(QStringLiteral(":/icons/cloud_download.svg"), l.importGuideOtherAppsStep2Title(),
            l.importGuideOtherAppsStep2Desc(), "other_file_ready.jpg", "Downloaded recipe export file"),
        step(kOpenIcon, l.importGuideOtherAppsStep3Title(), l.importGuideOtherAppsStep3Desc(), "other_import.jpg",
            "Quillmere import screen"),
        step(kDoneIcon, l.importGuideOtherAppsStep4Title(), l.importGuideOtherAppsStep4Desc(),
            "other_import_preview.jpg", "Import preview showing recipes from another app"),
    }));
    // The title is "Paprika 3", but the first step passes the shorter "Paprika". The two are
    // separate strings, so a new name has to be changed in both places. The tag is the version in
    // capitals made above.
    guides.push_back(appGuide(l, {"paprika", QStringLiteral(":/icons/local_fire_department.svg"), 0xFFE64A19,
        fixed("Paprika 3"), l.importGuidePaprikaSubtitle(), popular, easy, oneMinute},
        step(settings, openApp("Paprika"), l.importGuidePaprikaStep1Desc()),
        step(download, l.importGuidePaprikaStep2Title(), l.importGuidePaprikaStep2Desc(), nullptr, nullptr,
            l.importGuidePaprikaStep2Tip()),
        l.importGuidePaprikaStep3Desc(), l.importGuidePaprikaStep4Desc()));
    // The opening step and the file step use general sentences with the app's name and the file
    // ending filled in, so only the subtitle, the export step with its tip and the review text are
    // written for this app.
    guides.push_back(appGuide(l, {"mela", QStringLiteral(":/icons/restaurant_menu.svg"), 0xFFFF6F00, fixed("Mela"),
        l.importGuideMelaSubtitle(), std::nullopt, easy, oneMinute},
        step(settings, openApp("Mela"), l.importGuideOpenAppSettingsDesc(fixed("Mela"))),
        step(download, l.importGuideStepExportRecipes(), l.importGuideMelaStep2Desc(), nullptr, nullptr,
            l.importGuideMelaStep2Tip()),
        openFile(".melarecipes"), l.importGuideMelaStep4Desc()));
    // Built like the guide before it, with the general settings sentence, but the export step has
    // its own title and there is no tip.
    guides.push_back(appGuide(l, {"crouton", QStringLiteral(":/icons/bakery_dining.svg"), 0xFF8D6E63, fixed("Crouton"),
        l.importGuideCroutonSubtitle(), std::nullopt, easy, oneMinute},
        step(settings, openApp("Crouton"), l.importGuideOpenAppSettingsDesc(fixed("Crouton"))),
        step(download, l.importGuideCroutonStep2Title(), l.importGuideCroutonStep2Desc()),
        openFile(".crumb"), l.importGuideCroutonStep4Desc()));
    // The second and last guide here with the tag in capitals. The export title is filled in with
    // "ZIP", while the file step has its own text instead of the one from openFile().
    guides.push_back(appGuide(l, {"recipe-keeper", QStringLiteral(":/icons/menu_book.svg"), 0xFF43A047,
        fixed("Recipe Keeper"), l.importGuideRecipeKeeperSubtitle(), popular, easy, fewMinutes},
        step(settings, openApp("Recipe Keeper"), l.importGuideRecipeKeeperStep1Desc()),
        step(download, exportAs("ZIP"), l.importGuideRecipeKeeperStep2Desc(), nullptr, nullptr,
            l.importGuideRecipeKeeperStep2Tip()),
        l.importGuideRecipeKeeperStep3Desc(), l.importGuideRecipeKeeperStep4Desc()));
    // Starts on a web site instead of in an app's settings. The address is passed twice, to the
    // title and to the description, and both must stay the same.
    guides.push_back(appGuide(l, {"copy-me-that", QStringLiteral(":/icons/content_copy.svg"), 0xFF1976D2,
        fixed("CopyMeThat"), l.importGuideSubtitleExport(fixed("CopyMeThat"), fixed("HTML")), std::nullopt, easy,
        fewMinutes},
        step(web, l.importGuideStepGoToSite(fixed("copymethat.com")), l.importGuideCopyMeThatStep1Desc(fixed("copymethat.com"))),
        step(download, l.importGuideStepExportRecipes(), l.importGuideCopyMeThatStep2Desc()),
        openFile(".html"), l.importGuideCopyMeThatStep4Desc()));
    // Takes the web icon although the title comes from openApp(). The file step names JSON, a
    // format, where most others name an ending such as ".csv".
    guides.push_back(appGuide(l, {"mealie", QStringLiteral(":/icons/dinner_dining.svg"), 0xFF00897B, fixed("Mealie"),
        l.importGuideMealieSubtitle(), std::nullopt, easy, fewMinutes},
        step(web, openApp("Mealie"), l.importGuideMealieStep1Desc()),
        step(download, l.importGuideStepExportRecipes(), l.importGuideMealieStep2Desc(), nullptr, nullptr,
            l.importGuideMealieStep2Tip()),
        l.importGuideOpenFileDesc(json), l.importGuideMealieStep4Desc()));
    // The subtitle uses the longer "Tandoor Recipes", while the title and the first step say
    // "Tandoor".
    guides.push_back(appGuide(l, {"tandoor", QStringLiteral(":/icons/outdoor_grill.svg"), 0xFFD84315, fixed("Tandoor"),
        l.importFromPlatform(fixed("Tandoor Recipes")), std::nullopt, easy, fewMinutes},
        step(web, openApp("Tandoor"), l.importGuideTandoorStep1Desc()),
        step(download, l.importGuideStepExportRecipes(), l.importGuideTandoorStep2Desc()),
        l.importGuideOpenFileDesc(json), l.importGuideTandoorStep4Desc()));
    // The full name with its addition in brackets is used for the title only; the subtitle and the
    // first step take "Cookmate". The file kind is written as ".mcb" for files and as "MCB" in the
    // export title.
    guides.push_back(appGuide(l, {"cookmate", QStringLiteral(":/icons/menu_book_rounded.svg"), 0xFF5C6BC0,
        fixed("Cookmate (My CookBook)"), l.importGuideSubtitleExport(fixed("Cookmate"), fixed(".mcb")), std::nullopt,
        easy, oneMinute},
        step(settings, openApp("Cookmate"), l.importGuideCookmateStep1Desc()),
        step(download, exportAs("MCB"), l.importGuideCookmateStep2Desc()),
        openFile(".mcb"), l.importGuideCookmateStep4Desc()));
    // The file kind appears three times: "CSV" in the subtitle and the export title, ".csv" in the
    // file step. A change of format has to reach all three.
    guides.push_back(appGuide(l, {"plan-to-eat", QStringLiteral(":/icons/calendar_today.svg"), 0xFF7CB342,
        fixed("Plan to Eat"), l.importGuideSubtitleExport(fixed("Plan to Eat"), fixed("CSV")), std::nullopt, easy,
        fewMinutes},
        step(web, l.importGuideStepGoToSite(fixed("plantoeat.com")), l.importGuidePlanToEatStep1Desc()),
        step(download, exportAs("CSV"), l.importGuidePlanToEatStep2Desc()),
        openFile(".csv"), l.importGuidePlanToEatStep4Desc()));
    // The subtitle is the "files" sentence, which names an ending, and not the "export" one used
    // for the guide before.
    guides.push_back(appGuide(l, {"mastercook", QStringLiteral(":/icons/restaurant.svg"), 0xFF6D4C41, fixed("MasterCook"),
        l.importGuideSubtitleFiles(fixed("MasterCook"), fixed(".mxp")), std::nullopt, easy, oneMinute},
        step(QStringLiteral(":/icons/checklist.svg"), openApp("MasterCook"), l.importGuideMasterCookStep1Desc()),
        step(download, exportAs("MXP"), l.importGuideMasterCookStep2Desc()),
        openFile(".mxp"), l.importGuideMasterCookStep4Desc()));
    // Three steps, with no export among them: find the file, open it, review. The tip belongs to
    // the open step, where appGuide() has no room for one, so the shared titles and icons are
    // repeated by hand. If appGuide() changes them, this guide and the next must follow.
    guides.push_back(guide({"meal-master", QStringLiteral(":/icons/food_bank.svg"), 0xFF455A64, fixed("Meal-Master"),
        l.importGuideSubtitleFiles(fixed("Meal-Master"), fixed(".mmf")), std::nullopt, easy, oneMinute}, {
        step(QStringLiteral(":/icons/folder_open.svg"), l.importGuideMealMasterStep1Title(),
            l.importGuideMealMasterStep1Desc()),
        step(kOpenIcon, l.importGuideStepOpenInApp(), openFile(".mmf"), nullptr, nullptr,
            l.importGuideMealMasterStep2Tip()),
        step(kDoneIcon, l.importGuideStepReviewImport(), l.importGuideMealMasterStep3Desc()),
    }));
    // Same shape as the guide before, again with the tip on the open step.
    guides.push_back(guide({"cooklang", QStringLiteral(":/icons/code.svg"), 0xFF78909C, fixed("Cooklang"),
        l.importGuideCooklangSubtitle(), std::nullopt, easy, oneMinute}, {
        step(QStringLiteral(":/icons/folder_open.svg"), l.importGuideCooklangStep1Title(), l.importGuideCooklangStep1Desc()),
        step(kOpenIcon, l.importGuideStepOpenInApp(), openFile(".cook"), nullptr, nullptr, l.importGuideCooklangStep2Tip()),
        step(kDoneIcon, l.importGuideStepReviewImport(), l.importGuideCooklangStep3Desc()),
    }));
    // Follows the common four steps, with "FDX" in the export title and ".fdx" in both the
    // subtitle and the file step.
    guides.push_back(appGuide(l, {"living-cookbook", QStringLiteral(":/icons/book.svg"), 0xFF8E24AA,
        fixed("Living Cookbook"), l.importGuideSubtitleFiles(fixed("Living Cookbook"), fixed(".fdx")), std::nullopt, easy,
        oneMinute},
        step(settings, openApp("Living Cookbook"), l.importGuideLivingCookbookStep1Desc()),
        step(download, exportAs("FDX"), l.importGuideLivingCookbookStep2Desc()),
        openFile(".fdx"), l.importGuideLivingCookbookStep4Desc()));
    // The only app guide rated medium; apart from it, only the general guide at the top has that
    // rating. Both of its first two titles are its own, not made by openApp() or exportAs().
    guides.push_back(appGuide(l, {"samsung-food", QStringLiteral(":/icons/phone_android_rounded.svg"), 0xFF1565C0,
        fixed("Samsung Food / Whisk"), l.importGuideSubtitleExport(fixed("Samsung Food"), json), std::nullopt,
        l.importGuideDifficultyMedium(), fewMinutes},
        step(settings, l.importGuideSamsungFoodStep1Title(), l.importGuideSamsungFoodStep1Desc()),
        step(download, l.importGuideSamsungFoodStep2Title(), l.importGuideSamsungFoodStep2Desc(), nullptr, nullptr,
            l.importGuideSamsungFoodStep2Tip()),
        l.importGuideOpenFileDesc(json), l.importGuideSamsungFoodStep4Desc()));
    // Has no file to open, so none of the common steps fit. It also ends on check_circle.svg, not
    // on the outlined kDoneIcon.
    guides.push_back(guide({"device-transfer", QStringLiteral(":/icons/phone_android.svg"), 0xFF795548,
        l.importGuideDeviceTransferTitle(), l.importGuideDeviceTransferSubtitle(), std::nullopt, easy, oneMinute}, {
        step(QStringLiteral(":/icons/phone_android.svg"), l.importGuideDeviceTransferStep1Title(),
            l.importGuideDeviceTransferStep1Desc()),
        step(QStringLiteral(":/icons/pin.svg"), l.importGuideDeviceTransferStep2Title(),
            l.importGuideDeviceTransferStep2Desc()),
        step(QStringLiteral(":/icons/input.svg"), l.importGuideDeviceTransferStep3Title(),
            l.importGuideDeviceTransferStep3Desc()),
        step(QStringLiteral(":/icons/check_circle.svg"), l.importGuideDeviceTransferStep4Title(),
            l.importGuideDeviceTransferStep4Desc()),
    }));
    return guides;
}

// Lowers the field but not the query, so the query must already be in lower case: in "Paprika 3"
// the query "paprika" is found and "Paprika" is not. An empty query is found in any field.
bool contains(const QString& field, const QString& query)
{
    return field.toLower().contains(query);
}

} // namespace

// Categories come out in the order written here, each with its name, icon and guides. Every call
// builds the whole catalogue anew, so callers that need it often should keep the result for as
// long as the language stays the same.
std::vector<GuideCategory> buildCategories(const AppLocalizations& l10n)
{
    return {
        {l10n.importGuideCategoryAi(), QStringLiteral(":/icons/auto_awesome.svg"), aiGuides(l10n)},
        {l10n.importGuideCategorySocial(), QStringLiteral(":/icons/share_rounded.svg"), socialGuides(l10n)},
        {l10n.importGuideCategoryWebsites(), QStringLiteral(":/icons/language_rounded.svg"), websiteGuides(l10n)},
        {l10n.importGuideCategoryPhotos(), QStringLiteral(":/icons/photo_library_rounded.svg"), photoGuides(l10n)},
        {l10n.importGuideCategoryOtherApps(), QStringLiteral(":/icons/swap_horiz_rounded.svg"), otherAppGuides(l10n)},
    };
}

// Brings typed text into the form guideMatchesQuery() expects, for example " Paprika " to
// "paprika". The case is changed with the same toLower() that contains() applies to the fields, so
// both sides agree.
QString normalizeQuery(const QString& query)
{
    return unicodeTrim(query.toLower());
}

// Looks for the query as one piece of text inside a single field; words spread over two fields do
// not match. Title and subtitle are tried first, then the steps in order, stopping at the first
// hit. The tag, difficulty, time and picture descriptions are not searched. An empty query matches
// every guide, so an empty search box filters nothing out.
bool guideMatchesQuery(const ImportGuide& guide, const QString& normalizedQuery)
{
    if (contains(guide.title, normalizedQuery) || contains(guide.subtitle, normalizedQuery))
        return true;
    for (const GuideStep& s : guide.steps) {
        if (contains(s.title, normalizedQuery) || contains(s.description, normalizedQuery))
            return true;
        // The tip is optional, so its presence is tested before it is read.
        if (s.tip && contains(*s.tip, normalizedQuery))
            return true;
    }
    return false;
}

} // namespace quillmere::import_guides
