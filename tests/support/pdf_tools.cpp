/*
 * Runs command-line PDF programs as child processes and turns what they print or write into values
 * a test can compare. runPdfTool is the shared path. The readers built on it use the output alone
 * and not the exit code, so a tool that cannot start shows up as an empty field, text, list or
 * picture.
 */
#include "support/pdf_tools.h"

#include "support/data_paths.h"
#include "support/temp_dir.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace quillmere::test {

PdfToolRun runPdfTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    PdfToolRun run;
    // The wait also returns false when the program could not be started; exitCode then keeps its
    // default of -1.
    if (!process.waitForFinished(60000)) {
        run.errors = program + QStringLiteral(" did not finish: ") + process.errorString();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = QString::fromUtf8(process.readAllStandardOutput());
    run.errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QString pdfInfoField(const QString& path, const QString& field)
{
    const PdfToolRun run = runPdfTool(QStringLiteral("pdfinfo"), {path});
    for (const QString& line : run.output.split(u'\n')) {
        // The colon is part of the match, so asking for "Page" does not pick up "Pages:" or "Page
        // size:".
        if (line.startsWith(field + u':'))
            return line.mid(field.size() + 1).trimmed();
    }
    return {};
}

QString pdfLayoutText(const QString& path)
{
    // The tools name a ligature glyph ("ﬂ") or a CJK glyph shared with a radical ("⼦") by the
    // first character that maps to it; compatibility folding gives the text as written.
    return runPdfTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")})
        .output.normalized(QString::NormalizationForm_KC);
}

QList<PdfWord> pdfWords(const QString& path)
{
    const PdfToolRun run = runPdfTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    QList<PdfWord> words;
    QXmlStreamReader xml(run.output);
    // Starting at -1 makes the first page element number 0.
    int page = -1;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            ++page;
        } else if (xml.name() == QLatin1String("word")) {
            const auto at = [&](const char* name) { return xml.attributes().value(QLatin1String(name)).toDouble(); };
            // The box has to be built before readElementText, which moves the reader on to the end
            // tag, where the attributes are gone.
            const QRectF box(QPointF(at("xMin"), at("yMin")), QPointF(at("xMax"), at("yMax")));
            words.append({page, xml.readElementText(), box});
        }
    }
    return words;
}

QStringList pdfEmbeddedFonts(const QString& path)
{
    const PdfToolRun run = runPdfTool(QStringLiteral("pdffonts"), {path});
    QStringList names;
    const QStringList lines = run.output.split(u'\n', Qt::SkipEmptyParts);
    // The first two lines are the column titles and the dashes under them.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        // A font type may itself hold spaces, so columns are counted from the end: "F CID TrueType
        // Identity-H yes yes yes 12 0" has 9 columns, and index 4 is "emb".
        const QStringList columns = lines[i].split(u' ', Qt::SkipEmptyParts);
        // name type... emb sub uni object ID: "emb" is the fifth column from the end.
        if (columns.size() >= 6 && columns.at(columns.size() - 5) == QLatin1String("yes"))
            names.append(columns.first());
    }
    return names;
}

QString screenshotsFolder()
{
    const QString folder = binaryDir() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    return folder;
}

QImage pdfPagePicture(const QString& path, int page, int dpi, const QString& name)
{
    TempDir dir;
    const QString stem = dir.filePath(QStringLiteral("page"));
    const QString number = QString::number(page + 1);
    // With -singlefile the tool adds only ".png" to the stem and no page number, which the load
    // below relies on. Page 0 is passed as 1, since the tool counts from 1.
    runPdfTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
        QStringLiteral("-f"), number, QStringLiteral("-l"), number, QStringLiteral("-singlefile"), path, stem});
    QImage image(stem + QStringLiteral(".png"));
    if (!name.isEmpty() && !image.isNull())
        image.save(QDir(screenshotsFolder()).filePath(name + QStringLiteral(".png")));
    return image;
}

} // namespace quillmere::test
