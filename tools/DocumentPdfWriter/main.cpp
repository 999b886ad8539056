// DocumentPdfWriter <document.htm> <document.pdf>: lays an HTML document of
// the repository out on A4 pages and writes it as the PDF the program
// ships beside it. Runs at build time on the offscreen platform.

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3)
    {
        std::fprintf(stderr, "usage: DocumentPdfWriter <document.htm> <document.pdf>\n");
        return 2;
    }
    QFile html(arguments.at(1));
    if (!html.open(QIODevice::ReadOnly))
    {
        std::fprintf(stderr, "DocumentPdfWriter: cannot read %s\n", qPrintable(arguments.at(1)));
        return 1;
    }
    QTextDocument document;
    document.setHtml(QString::fromUtf8(html.readAll()));

    // Written beside the target and renamed, so that a failed run leaves
    // no half document behind.
    const QString target = arguments.at(2);
    const QString partial = target + QStringLiteral(".partial");
    {
        QPdfWriter writer(partial);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
        writer.setTitle(document.metaInformation(QTextDocument::DocumentTitle));
        writer.setCreator(QStringLiteral("Trevalo"));
        document.print(&writer);
    }
    QFile::remove(target);
    if (QFileInfo(partial).size() == 0 || !QFile::rename(partial, target))
    {
        QFile::remove(partial);
        std::fprintf(stderr, "DocumentPdfWriter: cannot write %s\n", qPrintable(target));
        return 1;
    }
    return 0;
}
