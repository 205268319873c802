#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace quillmere {

class AppLocalizations;
struct WebImportResult;

// What the import sheet's link field holds when the user presses import.
enum class LinkFieldKind {
    empty,
    // Starts with "{", "[" or a code fence: recipe data to decode.
    recipeData,
    // A usable link (see normalizeAndValidateUrl).
    link,
    // No link, but long prose with a space: recipe text.
    recipeText,
    // Neither: a link the sheet refuses (another scheme, a local host, no dot).
    unusable,
};

// The import sheet's rules for the link field: which road its text takes, which links may be
// fetched, and the plain sentence a failed link import shows. Pure functions; any thread that
// holds the catalogue it is given.
class ImportLinkRules {
public:
    static constexpr qsizetype kTextThreshold = 40;

    static LinkFieldKind classify(QStringView fieldText);
    // The link to import, or none. Only "http://" and "https://" written in lower case pass as
    // they stand; any other scheme (a host with a port reads as one) is refused; a bare host gets
    // "https://" in front.
    static std::optional<QString> normalizeAndValidateUrl(QStringView text);
    // Hosts the sheet never fetches: local names and private, loopback, link-local and other
    // reserved literal addresses. `host` as QUrl gives it (numeric forms already dotted).
    static bool isBlockedHost(const QString& host);
    // The user's sentence, from the catalogue, for a failed link import.
    static QString friendlyImportError(const WebImportResult& failed, const AppLocalizations& l10n);
};

} // namespace quillmere
