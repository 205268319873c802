#pragma once

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace quillmere::test {

// What one of the command-line PDF tools (poppler-utils, qpdf) said about a file.
struct PdfToolRun {
    int exitCode = -1;
    QString output;
    QString errors;
};

// A word pdftotext found, in points from its page's top-left corner.
struct PdfWord {
    int page = 0; // from 0
    QString text;
    QRectF box;
};

// Runs the real tools on PDF files so tests check documents as other programs read them.
PdfToolRun runPdfTool(const QString& program, const QStringList& arguments);
// "Pages" -> "3", "Page size" -> "595 x 842 pts (A4)" and the like, from pdfinfo.
QString pdfInfoField(const QString& path, const QString& field);
// The text in reading order, pages laid out as on paper (pdftotext -layout), folded to NFKC.
QString pdfLayoutText(const QString& path);
QList<PdfWord> pdfWords(const QString& path);
// The names of the embedded fonts pdffonts lists.
QStringList pdfEmbeddedFonts(const QString& path);
// One page (from 0) as a picture at `dpi`, also kept as <build>/screenshots/<name>.png when a
// name is given.
QImage pdfPagePicture(const QString& path, int page, int dpi, const QString& name = {});
// Where screenshots and documents the tests leave go, created.
QString screenshotsFolder();

} // namespace quillmere::test
