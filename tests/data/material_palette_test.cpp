// The palette table against a published copy of the Material Design colours: the stylesheet of
// the Debian package libjs-material-design-lite (scripts/install-deps), read in place.
#include "data/material_palette.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QString>

#include <gtest/gtest.h>

namespace quillmere {
namespace {

const char kPublishedStylesheet[] = "/usr/share/javascript/libjs-material-design-lite/css/material.css";

TEST(MaterialPalette, EveryShadeHasThePublishedValue)
{
    QFile file(QString::fromLatin1(kPublishedStylesheet));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << kPublishedStylesheet << " is missing: run scripts/install-deps";
    const QString css = QString::fromUtf8(file.readAll());
    QSet<QString> seen;
    // Each entry is checked twice against the same published colour: the value stored in the
    // table, and the one materialShade finds for its colour and shade.
    for (const MaterialShade& entry : materialPalette()) {
        // Builds the suffix of the stylesheet's class name, such as "grey-900" for the colour grey
        // and shade 900.
        const QString name = QStringView(entry.colour).toString() + u'-' + QString::number(entry.shade);
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(seen.contains(name)) << "listed twice";
        seen.insert(name);
        const QRegularExpression rule(QStringLiteral(R"(\.mdl-color--%1 \{\s*background-color: rgb\((\d+),(\d+),(\d+)\))")
                                          .arg(QRegularExpression::escape(name)));
        const QRegularExpressionMatch match = rule.match(css);
        ASSERT_TRUE(match.hasMatch()) << "the stylesheet has no such shade";
        // Packs the three decimal parts as 0xRRGGBB: rgb(255,0,128) becomes 0xff0080. The top byte
        // stays zero, so a table value carrying an alpha part would not match.
        const quint32 published = (match.captured(1).toUInt() << 16) | (match.captured(2).toUInt() << 8) | match.captured(3).toUInt();
        EXPECT_EQ(entry.rgb, published) << QString::number(entry.rgb, 16).toStdString();
        EXPECT_EQ(materialShade(entry.colour, entry.shade), entry.rgb);
    }
    EXPECT_EQ(seen.size(), 22);
    // A shade that is not in the table must give an empty result, not the value of a neighbouring
    // shade.
    EXPECT_FALSE(materialShade(u"grey", 900).has_value());
}

} // namespace
} // namespace quillmere
