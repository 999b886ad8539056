// Every printout the main window makes, of the example project "Arena":
// printed to PDF through the window's own print commands (the print
// dialog answered) by day and by night, then read back as a reader of the
// paper would. Each label of the table stands whole, no two words cover
// each other, and the screen's look leaves the paper as it is.

#include "../application/ApplicationTestMain.h"
#include "../application/ExampleProjectCopies.h"
#include "../support/HeldCalculationLock.h"
#include "../support/HeldGlobalPool.h"
#include "../support/PdfPrintServices.h"
#include "../support/PictureInk.h"
#include "../support/PrintoutReader.h"
#include "../support/RenderChecker.h"
#include "../support/ReviewPictures.h"
#include "Application/Controller/Preferences.h"
#include "Application/UI/MainWindow.h"
#include "Application/UI/MainWindowServices.h"
#include "Common/Controller/Project_Interface.h"
#include "Export/Controller/CsvHandlerTrevalo.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"
#include "Application/Controller/ViewManager.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/ListeningPlane.h"
#include "Venue/Data/RoomObject.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "Utility/UI/OpenGLWidget.h"
#include "Utility/UI/Printout.h"

#include <QAbstractButton>
#include <QDir>
#include <QHash>
#include <QLabel>
#include <QTableWidget>
#include <QFile>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressDialog>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

using V = ApplicationExtended_Interface;
using TestSupport::PrintoutReader;

namespace
{
using PdfServices = TestSupport::PdfPrintServices;

// A print dialog prints to the PDF file; a preview is shown and its pages
// drawn on the screen once, as a user sees them, before it is closed.
class PreviewServices : public PdfServices
{
public:
    using PdfServices::PdfServices;
    int RunDialog(QDialog* dialog) override
    {
        if (!qobject_cast<QPrintPreviewDialog*>(dialog))
            return PdfServices::RunDialog(dialog);
        ++dialogs;
        auto* preview = static_cast<QPrintPreviewDialog*>(dialog);
        QObject::connect(preview, &QPrintPreviewDialog::paintRequested, [this] { ++rounds; });
        dialog->show();
        (void)dialog->grab();
        if (auto* pagesShown = dialog->findChild<QPrintPreviewWidget*>())
        {
            pages = pagesShown->pageCount();
            if (!review.isEmpty())
            {
                // The first page across a large window, as a user reads it.
                dialog->resize(1400, 1000);
                pagesShown->fitToWidth();
                (void)dialog->grab().save(review);
            }
            if (!printedFromPreview.isEmpty())
            {
                // The dialog's Print, after its own print dialog, prints
                // through the same printer.
                shownRounds = rounds;
                preview->printer()->setOutputFormat(QPrinter::PdfFormat);
                preview->printer()->setOutputFileName(printedFromPreview);
                const int picturesBefore = OpenGLWidget::OffscreenPictures();
                const qint64 pixelsBefore = OpenGLWidget::OffscreenPixels();
                pagesShown->print();
                printedPictures = OpenGLWidget::OffscreenPictures() - picturesBefore;
                printedPixels = OpenGLWidget::OffscreenPixels() - pixelsBefore;
            }
        }
        const QSizeF paper = preview->printer()->pageLayout().fullRect(QPageLayout::Inch).size();
        paperSquareInches = paper.width() * paper.height();
        dialog->hide();
        return QDialog::Rejected;
    }
    // The preview's rounds of drawing its pages, their pages, and the
    // paper's area.
    int rounds = 0;
    // Those before the preview's own Print, where it printed.
    int shownRounds = 0;
    int pages = 0;
    double paperSquareInches = 0.0;
    // Where the preview's look is saved for a person, if anywhere.
    QString review;
    // Where the preview prints its pages to, if anywhere, and the pictures
    // and pixels it drew for them.
    QString printedFromPreview;
    int printedPictures = 0;
    qint64 printedPixels = 0;
};

// A preview whose pages are rendered as its view of the pages draws them
// (its scene, each page's paper alone): shown at about 61 % on a screen of
// 96 dots per inch (Shown), and at the preview's own resolution, where the
// page's diagrams are drawn pixel for pixel; then the preview prints its
// pages to the PDF file through the same printer (the preview's Print),
// and is closed.
class PreviewPages : public PdfServices
{
public:
    static constexpr int Shown = 58;
    static constexpr int Own = OpenGLWidget::PreviewDotsPerInch;
    // What two averagings of one page may put a softened pixel past its
    // neighbours' range.
    static constexpr int ChannelTolerance = 24;
    using PdfServices::PdfServices;
    int RunDialog(QDialog* dialog) override
    {
        if (!qobject_cast<QPrintPreviewDialog*>(dialog))
            return PdfServices::RunDialog(dialog);
        ++dialogs;
        auto* preview = static_cast<QPrintPreviewDialog*>(dialog);
        // The paper the PDF printer takes (a printer without a system's
        // queue has a paper of its own).
        QPrinter* printer = preview->printer();
        const QPageLayout::Orientation orientation = printer->pageLayout().orientation();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setPageSize(QPageSize(QPageSize::A4));
        printer->setPageOrientation(orientation);
        dialog->show();
        (void)dialog->grab();
        auto* view = dialog->findChild<QGraphicsView*>();
        QList<QGraphicsItem*> items = view && view->scene() ? view->scene()->items() : QList<QGraphicsItem*>();
        // The pages' items, top to bottom.
        std::sort(items.begin(), items.end(),
            [](const QGraphicsItem* a, const QGraphicsItem* b) { return a->pos().y() < b->pos().y(); });
        // Each page's paper in the scene, in the printer's pixels, from the
        // item's place on.
        const QSizeF sheetSize = printer->pageLayout().fullRectPixels(printer->resolution()).size();
        const QSizeF inches = printer->pageLayout().fullRect(QPageLayout::Inch).size();
        const auto render = [&](const QGraphicsItem* item, int dotsPerInch) {
            const QSizeF paper = inches * dotsPerInch;
            QImage page(paper.toSize(), QImage::Format_RGB32);
            page.fill(Qt::white);
            QPainter painter(&page);
            painter.setRenderHint(QPainter::TextAntialiasing);
            view->scene()->render(
                &painter, QRectF(QPointF(), paper), QRectF(item->pos(), sheetSize), Qt::IgnoreAspectRatio);
            return page;
        };
        for (QGraphicsItem* item : items)
        {
            shown.append(render(item, Shown));
            own.append(render(item, Own));
        }
        if (auto* pagesShown = dialog->findChild<QPrintPreviewWidget*>())
        {
            printer->setOutputFileName(pdf);
            pagesShown->print();
        }
        dialog->hide();
        return QDialog::Rejected;
    }
    QList<QImage> shown;
    QList<QImage> own;
};

// Every printout's command, page and group (SourceGroupUndefined: none).
struct PrintoutCommand
{
    const char* command;
    int view;
    Trevalo::SourceGroupType group;
};
const PrintoutCommand PrintoutCommands[] = {
    {"MainArrayDesign", int(V::ViewSources), Trevalo::SourceGroupMainArray},
    {"MainArrayFullscreen", int(V::ViewSources), Trevalo::SourceGroupMainArray},
    {"SubArrayDesign", int(V::ViewSources), Trevalo::SourceGroupSubArray},
    {"PointSource", int(V::ViewSources), Trevalo::SourceGroupPointSource},
    {"3dPlot", int(V::View3dPlot), Trevalo::SourceGroupUndefined},
    {"Alignment", int(V::ViewAlignment), Trevalo::SourceGroupUndefined},
    {"RiggingPlot", int(V::ViewRiggingPlot), Trevalo::SourceGroupMainArray},
    {"RiggingPlotAll", int(V::ViewRiggingPlot), Trevalo::SourceGroupMainArray},
    {"RiggingPlotPointSource", int(V::ViewRiggingPlot), Trevalo::SourceGroupPointSource},
    {"AmplifiersSetup", int(V::ViewDevices), Trevalo::SourceGroupUndefined},
    {"PartsList", int(V::ViewPartList), Trevalo::SourceGroupUndefined},
    {"PartsListTotal", int(V::ViewPartList), Trevalo::SourceGroupUndefined},
};
} // namespace

class TestArenaPrintouts : public QObject
{
    Q_OBJECT

public:
    explicit TestArenaPrintouts(Application& application) : m_application(application) {}

private:
    Application& m_application;
    QTemporaryDir m_folder;

    MainWindow* Window() const { return qobject_cast<MainWindow*>(m_application.GetMainWindow()); }
    SourceGroupsManager* Groups() const { return m_application.GetProject()->GetSourceGroupsManager(); }

    // Where the printouts stay for a reader to look at: the folder
    // TREVALO_PRINTOUTS_DIR names, else the test's temporary one.
    QString Folder() const
    {
        const QString named = qEnvironmentVariable("TREVALO_PRINTOUTS_DIR");
        return named.isEmpty() ? m_folder.path() : named;
    }

    // Runs the printout's command, printed to PDF or previewed, while the
    // guard that make() returns holds what a busy program holds; waited
    // tells whether the guard saw the command wait for it.
    template <typename Make>
    void RunPrintoutHeld(const QString& command, bool preview, const Make& make, bool& waited)
    {
        PreviewServices services(&m_application, nullptr);
        services.pdf = m_folder.filePath(QStringLiteral("held-%1.pdf").arg(command));
        QFile::remove(services.pdf);
        const QByteArray slot =
            (preview ? "on_actionPrintPreview" : "on_actionPrint") + command.toLatin1() + "_triggered";
        Window()->SetCommandServices(&services);
        bool invoked = false;
        {
            const auto held = make();
            invoked = QMetaObject::invokeMethod(Window(), slot.constData());
            waited = held->Waited();
        }
        Window()->SetCommandServices(nullptr);
        QVERIFY2(invoked, slot.constData());
        QCOMPARE(services.dialogs, 1);
        if (!preview)
            QVERIFY2(QFile::exists(services.pdf), qPrintable(services.pdf));
    }

    // Shows the page and selects the project's first group of the type (of
    // none: SourceGroupUndefined); false without either.
    bool ShowForPrintout(int view, int group)
    {
        auto* pages = Window()->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
        if (!pages)
            return false;
        pages->setCurrentIndex(view);
        if (group != int(Trevalo::SourceGroupUndefined))
        {
            QSharedPointer<SourceGroup_Abstract> chosen;
            for (const QSharedPointer<SourceGroup_Abstract>& candidate :
                Groups()->GetSourceGroups(true, true, true, true))
            {
                if (candidate->GetType() == Trevalo::SourceGroupType(group))
                {
                    chosen = candidate;
                    break;
                }
            }
            if (!chosen)
                return false;
            Groups()->SetSelectedSources({chosen});
        }
        QCoreApplication::processEvents();
        return true;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        QVERIFY(Window());
        m_application.SetChanged(false);
        const QString path = TestSupport::CopyOfExampleProject(m_folder, QStringLiteral("Arena.kvpr"));
        QVERIFY(!m_application.LoadProject(path, false).IsError());
        QCOMPARE(m_application.GetProject()->GetName(), QStringLiteral("Arena"));
        Window()->resize(1600, 1000);
        Window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(Window()));
    }

    void cleanupTestCase() { m_application.SetChanged(false); }

    void ruledOutRiggingEntriesPrintNothing_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("view");
        QTest::newRow("selected array's plot from the Sources page") << "RiggingPlot" << int(V::ViewSources);
        QTest::newRow("all sources from the Sources page") << "RiggingPlotAll" << int(V::ViewSources);
        QTest::newRow("point-source plot with a main array selected")
            << "RiggingPlotPointSource" << int(V::ViewRiggingPlot);
    }

    // Qt 5 runs a disabled action's slots on trigger(): each entry of the
    // rigging page's menu checks its own rule.
    void ruledOutRiggingEntriesPrintNothing()
    {
        QFETCH(QString, command);
        QFETCH(int, view);
        auto* pages = Window()->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
        QVERIFY(pages);
        pages->setCurrentIndex(view);
        for (const QSharedPointer<SourceGroup_Abstract>& candidate : Groups()->GetSourceGroups(true, true, true, true))
        {
            if (candidate->GetType() == Trevalo::SourceGroupMainArray)
                Groups()->SetSelectedSources({candidate});
        }
        QCoreApplication::processEvents();
        for (const char* prefix : {"on_actionPrint", "on_actionPrintPreview"})
        {
            PdfServices services(&m_application, nullptr);
            services.pdf = m_folder.filePath(QStringLiteral("ruled-out.pdf"));
            Window()->SetCommandServices(&services);
            const QByteArray slot = prefix + command.toLatin1() + "_triggered";
            QVERIFY(QMetaObject::invokeMethod(Window(), slot.constData()));
            Window()->SetCommandServices(nullptr);
            QCOMPARE(services.dialogs, 0);
        }
    }

    // The part list's summary page and its CSV give Arena's parts alike:
    // every count the page shows stands beside the same name in the file.
    void partListPageAgreesWithItsCsv()
    {
        auto* pages = Window()->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
        QVERIFY(pages);
        pages->setCurrentIndex(V::ViewPartList);
        QCoreApplication::processEvents();
        auto* table = pages->currentWidget()->findChild<QTableWidget*>(QStringLiteral("twOverview"));
        QVERIFY(table);
        const auto text = [table](int row, int column) {
            const auto* label = qobject_cast<const QLabel*>(table->cellWidget(row, column));
            return label ? label->text() : QString();
        };
        // Each part in use as "name: count"; a part may stand in the block
        // of more than one series. The page shows the parts not in use
        // with "--", the file leaves them out.
        QStringList shown;
        for (int column = 0; column + 1 < table->columnCount(); column += 2)
        {
            for (int row = 0; row < table->rowCount(); ++row)
            {
                const QString count = text(row, column + 1);
                if (!text(row, column).isEmpty() && !count.isEmpty() && count != QLatin1String("--"))
                    shown << text(row, column) + QStringLiteral(": ") + count;
            }
        }
        const QString path = m_folder.filePath(QStringLiteral("Arena_PartsList.csv"));
        QVERIFY(m_application.ExportPartsListToCsv(path, CsvHandler::CsvExportSummary).IsSuccess());
        // The part list's table file: rows ended by CR LF, fields never
        // quoted; a block's caption has no part number.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QStringList written;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n")))
        {
            const QStringList row = line.split(QLatin1Char(';'));
            if (row.size() == 3 && row.at(0) != QLatin1String("--") && row.at(1) != QLatin1String("Total"))
                written << row.at(2) + QStringLiteral(": ") + row.at(1);
        }
        // The figures a reader of Arena checks first.
        for (const char* part : {"Basalt-A: 24", "Granite: 8", "Garnet-B: 4", "Zircon-G: 4", "Osprey: 12"})
        {
            QVERIFY2(shown.contains(QLatin1String(part)), qPrintable(shown.join(QStringLiteral(" | "))));
            QVERIFY2(written.contains(QLatin1String(part)), qPrintable(written.join(QStringLiteral(" | "))));
        }
        shown.sort();
        written.sort();
        QCOMPARE(shown, written);
    }

    void printoutWhileTheGlobalPoolIsBusy_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("view");
        QTest::addColumn<int>("group");
        QTest::addColumn<bool>("preview");
        for (const PrintoutCommand& printout : PrintoutCommands)
        {
            for (const bool preview : {false, true})
            {
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(
                    QLatin1String(printout.command), preview ? QStringLiteral("preview") : QStringLiteral("to PDF"))))
                    << QString::fromLatin1(printout.command) << printout.view << int(printout.group) << preview;
            }
        }
    }
    // Qt converts a large picture in slices on its global pool and waits
    // for them: with every thread of that pool busy, each printout still
    // comes out, printed and previewed, its pictures handed to the painter
    // in the painter's own form.
    void printoutWhileTheGlobalPoolIsBusy()
    {
        QFETCH(QString, command);
        QFETCH(int, view);
        QFETCH(int, group);
        QFETCH(bool, preview);
        QVERIFY(ShowForPrintout(view, group));
        bool waited = false;
        RunPrintoutHeld(
            command, preview, [] { return std::make_unique<TestSupport::HeldGlobalPool>(); }, waited);
        QVERIFY2(!waited, "the printout waited for the global pool");
    }

    // A map sums the sources block by block, each block with the
    // application's calculation lock held for reading: every printout,
    // printed and previewed (the 3D plot's also in its four views, which
    // draw copies of the memories), is made without waiting for the block
    // under way.
    void printoutWhileAMapSums_data()
    {
        printoutWhileTheGlobalPoolIsBusy_data();
        for (const bool preview : {false, true})
            QTest::newRow(preview ? "3dPlot four views preview" : "3dPlot four views to PDF")
                << QStringLiteral("3dPlot") << int(V::View3dPlot) << int(Trevalo::SourceGroupUndefined) << preview;
    }
    void printoutWhileAMapSums()
    {
        QFETCH(QString, command);
        QFETCH(int, view);
        QFETCH(int, group);
        QFETCH(bool, preview);
        const bool fourViews = QByteArray(QTest::currentDataTag()).contains("four views");
        QVERIFY(ShowForPrintout(view, group));
        auto* quad = Window()->findChild<QAbstractButton*>(QStringLiteral("pb3dPlotDisplayQuad"));
        auto* live = Window()->findChild<QAbstractButton*>(QStringLiteral("pb3dPlotDisplayLive"));
        QVERIFY(quad && live);
        if (fourViews)
        {
            quad->click();
            QVERIFY(quad->isChecked());
        }
        bool waited = false;
        SharedLock* lock = m_application.GetCalculationLock();
        RunPrintoutHeld(
            command, preview, [lock] { return std::make_unique<TestSupport::HeldCalculationLock>(*lock); }, waited);
        if (fourViews)
            live->click();
        QVERIFY2(!waited, "the printout waited for the map's calculation lock");
    }

    // The preview's pages are shown on the screen: its diagrams' pictures
    // are drawn at the preview's resolution, at most the pixels of its
    // pages at that resolution (the 3D plot's was 18.7 million pixels, held
    // the window a quarter of a second and more); printed to PDF, also by
    // the preview's own Print through the same printer, they keep the
    // printer's.
    void previewPicturesAtThePreviewResolution_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("view");
        QTest::addColumn<int>("group");
        for (const PrintoutCommand& printout : PrintoutCommands)
            QTest::newRow(printout.command)
                << QString::fromLatin1(printout.command) << printout.view << int(printout.group);
    }
    void previewPicturesAtThePreviewResolution()
    {
        QFETCH(QString, command);
        QFETCH(int, view);
        QFETCH(int, group);
        QVERIFY(ShowForPrintout(view, group));
        PreviewServices services(&m_application, nullptr);
        services.pdf = m_folder.filePath(QStringLiteral("resolution-%1.pdf").arg(command));
        services.review = TestSupport::ReviewPicture(QStringLiteral("preview-%1.png").arg(command));
        services.printedFromPreview = m_folder.filePath(QStringLiteral("resolution-%1-from-preview.pdf").arg(command));
        QFile::remove(services.printedFromPreview);
        QFile::remove(services.pdf);
        Window()->SetCommandServices(&services);
        int pictures[2] = {0, 0};
        qint64 pixels[2] = {0, 0};
        bool invoked[2] = {false, false};
        for (int printed = 0; printed < 2; ++printed)
        {
            const QByteArray slot =
                (printed ? "on_actionPrint" : "on_actionPrintPreview") + command.toLatin1() + "_triggered";
            const int picturesBefore = OpenGLWidget::OffscreenPictures();
            const qint64 pixelsBefore = OpenGLWidget::OffscreenPixels();
            invoked[printed] = QMetaObject::invokeMethod(Window(), slot.constData());
            pictures[printed] = OpenGLWidget::OffscreenPictures() - picturesBefore;
            pixels[printed] = OpenGLWidget::OffscreenPixels() - pixelsBefore;
        }
        Window()->SetCommandServices(nullptr);
        QVERIFY(invoked[0] && invoked[1]);
        // The preview's own pictures, without those it printed.
        pictures[0] -= services.printedPictures;
        pixels[0] -= services.printedPixels;
        QVERIFY2(QFile::exists(services.pdf), qPrintable(services.pdf));
        QVERIFY(services.shownRounds >= 1 && services.pages >= 1 && services.paperSquareInches > 0.0);
        const QString what = QStringLiteral("preview: %1 pictures of %2 pixels in %3 rounds of %4 pages; PDF: %5 "
                                            "pictures of %6 pixels")
                                 .arg(pictures[0])
                                 .arg(pixels[0])
                                 .arg(services.shownRounds)
                                 .arg(services.pages)
                                 .arg(pictures[1])
                                 .arg(pixels[1]);
        QCOMPARE(pictures[0] > 0, pictures[1] > 0);
        if (pictures[1] == 0)
            return;
        const double dots = OpenGLWidget::PreviewDotsPerInch;
        const double pagePixels = services.paperSquareInches * dots * dots;
        QVERIFY2(pixels[0] <= services.shownRounds * services.pages * pagePixels, qPrintable(what));
        // The printer's resolution is 600 dots per inch or more: a picture
        // has 16 times the preview's pixels, some less for its rounding.
        const double perPreviewPicture = double(pixels[0]) / pictures[0];
        const double perPrintedPicture = double(pixels[1]) / pictures[1];
        QVERIFY2(perPrintedPicture > 14.0 * perPreviewPicture, qPrintable(what));
        // Printed from the preview: the printer's resolution again.
        QVERIFY2(QFile::exists(services.printedFromPreview), qPrintable(services.printedFromPreview));
        QVERIFY2(services.printedPictures > 0
                && double(services.printedPixels) / services.printedPictures > 14.0 * perPreviewPicture,
            qPrintable(QStringLiteral("%1 pictures of %2 pixels printed from the preview; ")
                           .arg(services.printedPictures)
                           .arg(services.printedPixels)
                + what));
    }

    // Each diagram of every printout's preview shows the page, only
    // coarser. Drawn again at the page's size and scaled down to the
    // preview's picture, each pixel the darkest of the page's pixels it
    // covers, the page has more ink than the preview's picture (at most
    // 0.88 of it was seen); a line or point left at the page's width had
    // 1.2 to 4.8 times as much, a font left at the page's size too, or its
    // ink's middle moved by more than 2 % of the picture (up to 1.5 % seen,
    // from the dashes, whose pattern keeps its pixels).
    void previewPicturesShowThePage_data() { previewPicturesAtThePreviewResolution_data(); }
    void previewPicturesShowThePage()
    {
        QFETCH(QString, command);
        QFETCH(int, view);
        QFETCH(int, group);
        QVERIFY(ShowForPrintout(view, group));
        QStringList faults;
        OpenGLWidget::SetCoarsePictureObserver([&](OpenGLWidget& diagram, const QSize& page, const QImage& coarse) {
            const QImage full = diagram.RenderPixmap(page.width(), page.height()).toImage();
            const double darkest = TestSupport::InkOf(TestSupport::DarkestScaledDown(full, coarse.size())).amount;
            const TestSupport::CoarseAgreement agreement = TestSupport::CompareCoarse(coarse, full);
            const double ratio = darkest > 0.0 ? agreement.coarse.amount / darkest : 0.0;
            const double diagonal = std::hypot(coarse.width(), coarse.height());
            if (ratio >= 1.0 || agreement.MiddleDistance() >= 1.0 + 0.02 * diagonal)
                faults << QStringLiteral("%1 %2x%3: %4 of the darkest page's ink, %5")
                              .arg(QLatin1String(diagram.metaObject()->className()))
                              .arg(coarse.width())
                              .arg(coarse.height())
                              .arg(ratio)
                              .arg(agreement.Text());
        });
        PreviewServices services(&m_application, nullptr);
        Window()->SetCommandServices(&services);
        const QByteArray slot = "on_actionPrintPreview" + command.toLatin1() + "_triggered";
        const bool invoked = QMetaObject::invokeMethod(Window(), slot.constData());
        Window()->SetCommandServices(nullptr);
        OpenGLWidget::SetCoarsePictureObserver(nullptr);
        QVERIFY(invoked);
        QCOMPARE(services.dialogs, 1);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // Every preview is its printout: each page of the preview, shown at
    // about 61 %, is its page at the preview's resolution averaged down to
    // that size, each pixel the mean of the page under it (the page's
    // diagrams are pictures of that resolution; Qt's sampling of them at a
    // few points a pixel showed a printout's thin grey grid as black
    // dashes or not at all, and its small text as smudges), within what
    // antialiasing moves; and the preview's page and the printout's PDF
    // drawn by pdftoppm at the preview's resolution hold the same ink (the
    // two renderers' letters differ in their edges, not in their strokes).
    // Both pictures and the PDF's are kept for a person to look at. The
    // printouts are the window's own preview commands, found by their
    // slots; each has its page and group in the table.
    void previewIsItsPrintout_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("view");
        QTest::addColumn<int>("group");
        const QMetaObject* window = Window()->metaObject();
        const QByteArray prefix = "on_actionPrintPreview";
        const QByteArray suffix = "_triggered()";
        int found = 0;
        for (int i = window->methodOffset(); i < window->methodCount(); ++i)
        {
            const QByteArray slot = window->method(i).methodSignature();
            if (!slot.startsWith(prefix) || !slot.endsWith(suffix))
                continue;
            const QString command =
                QString::fromLatin1(slot.mid(prefix.size(), slot.size() - prefix.size() - suffix.size()));
            const PrintoutCommand* known = nullptr;
            for (const PrintoutCommand& printout : PrintoutCommands)
                known = QLatin1String(printout.command) == command ? &printout : known;
            QVERIFY2(known, qPrintable(QStringLiteral("no page for the preview of %1").arg(command)));
            QTest::newRow(qPrintable(command)) << command << known->view << int(known->group);
            ++found;
        }
        QVERIFY(found > 0);
    }
    void previewIsItsPrintout()
    {
        QFETCH(QString, command);
        QFETCH(int, view);
        QFETCH(int, group);
        QVERIFY(ShowForPrintout(view, group));
        PreviewPages services(&m_application, nullptr);
        services.pdf = m_folder.filePath(QStringLiteral("look-%1.pdf").arg(command));
        QFile::remove(services.pdf);
        Window()->SetCommandServices(&services);
        const bool previewed = QMetaObject::invokeMethod(
            Window(), ("on_actionPrintPreview" + command.toLatin1() + "_triggered").constData());
        Window()->SetCommandServices(nullptr);
        QVERIFY(previewed);
        QVERIFY2(QFile::exists(services.pdf), qPrintable(services.pdf));
        PrintoutReader pdf(services.pdf);
        QCOMPARE(services.shown.size(), pdf.Pages());
        QStringList faults;
        for (int page = 0; page < services.shown.size(); ++page)
        {
            const QImage shown = services.shown.at(page);
            const QImage own = services.own.at(page);
            const QImage averaged = own.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            const QImage paper = pdf.Picture(page + 1, own.size());
            QVERIFY2(pdf.Error().isEmpty(), qPrintable(pdf.Error()));
            const QString stem = QStringLiteral("look-%1-%2").arg(command).arg(page + 1);
            (void)shown.save(TestSupport::ReviewPicture(stem + QStringLiteral("-shown.png")));
            (void)own.save(TestSupport::ReviewPicture(stem + QStringLiteral("-preview.png")));
            (void)paper.save(TestSupport::ReviewPicture(stem + QStringLiteral("-pdf.png")));
            // Without the paper's edge, where the preview's view draws the
            // page's shadow.
            const QRect inner = shown.rect().adjusted(2, 2, -2, -2);
            QImage difference;
            const int unlike = TestSupport::UnlikePixels(TestSupport::Softened(shown.copy(inner)),
                TestSupport::Softened(averaged.copy(inner)), PreviewPages::ChannelTolerance, difference);
            const int allowed = shown.width() * shown.height() / 2000;
            if (unlike > allowed)
            {
                (void)difference.save(TestSupport::ReviewPicture(stem + QStringLiteral("-difference.png")));
                faults << QStringLiteral("page %1 shown: %2 pixels unlike its page averaged (%3 allowed), see %4")
                              .arg(page + 1)
                              .arg(unlike)
                              .arg(allowed)
                              .arg(TestSupport::ReviewPicture(stem + QStringLiteral("-difference.png")));
            }
            const double previewInk = TestSupport::InkOf(own).amount;
            const double paperInk = TestSupport::InkOf(paper).amount;
            if (std::abs(previewInk - paperInk) > 0.35 * std::max(previewInk, paperInk))
                faults << QStringLiteral("page %1: ink %2 in the preview, %3 in the PDF")
                              .arg(page + 1)
                              .arg(previewInk)
                              .arg(paperInk);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void printout_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("view");
        QTest::addColumn<int>("group");
        QTest::addColumn<QStringList>("labels");
        const int mainArray = int(Trevalo::SourceGroupMainArray);
        const int points = int(Trevalo::SourceGroupPointSource);
        const int sub = int(Trevalo::SourceGroupSubArray);
        const int none = int(Trevalo::SourceGroupUndefined);
        const QStringList header{"Project: Arena", "Date:", "Author:"};
        const QStringList load{
            "Load", "Load OK", "within BGV-C1 limits", "of load limit", "Total weight:", "Height of lowest edge:"};
        const QStringList mainArraySetup{"Selected source: Main", "Array settings", "Position x:", "Position y:",
            "Frame height front:", "Horizontal aiming:", "Frame angle:", "Delay (abs.):", "TOPs", "Cab.", "Type",
            "Setup", "Level/dB", "HFC", "Abs.", "Splay", "Link", "Array view", "Center of gravity", "Pickpoints",
            "Rear", "Front", "Distance", "Single", "Pickpt. hole:", "01 / 01 Selected source: Main"};
        QTest::newRow("main-array setup")
            << "MainArrayDesign" << int(V::ViewSources) << mainArray << header + load + mainArraySetup;
        QTest::newRow("main-array acoustics") << "MainArrayFullscreen" << int(V::ViewSources) << mainArray
                                              << header + load + mainArraySetup
                + QStringList{"Air absorption Off", "Temperature:", "20 °C", "Humidity:", "Top view",
                    "Main: Direct sound level vs. distance/dB SPL", "Signal selection",
                    "Curve 1:", "Curve 2:", "Level (dBu):"};
        QTest::newRow("SUB-array design") << "SubArrayDesign" << int(V::ViewSources) << sub
                                          << header
                + QStringList{"Selected source: SUB", "Cabinet setup", "No.", "Level/dB", "Hor. aim.", "Delay",
                    "Total dly", "Layout", "No. of sources (1..51)", "Max. freq. for pattern control",
                    "Equally spaced along", "Source spacing", "At x =", "Delay for nom. dispersion of",
                    "At z =", "Alignment dly. to main system", "Vertical aiming", "Amplifier channel settings",
                    "SPL mapping / 6dB per division", "Frequency", "Level (dBu)", "Disp. of none",
                    "Free and far field polar pattern", "144dB", "132dB", "36dB", "01 / 01 Selected source: SUB"};
        QTest::newRow("point-source group") << "PointSource" << int(V::ViewSources) << points
                                            << header
                + QStringList{"Selected source: Front fills", "Pointsource settings", "Level/dB", "Delay/ms",
                    "Horizontal", "Vertical", "Rotation", "SPL mapping / 6dB per division", "144dB", "36dB",
                    "Simulated signal",
                    "Highest SPL:", "Input level:", "Air absorption:", "Frequency:", "Temperature:", "20 °C",
                    "Show interferences:", "Humidity:", "Comments"};
        QTest::newRow("3D plot") << "3dPlot" << int(V::View3dPlot) << none
                                 << header
                + QStringList{"3D plot", "Live", "SPL calculation", "Resolution:", "Highest SPL:", "Simulated signal",
                    "Level:", "Signal:", "Show interferences:", "Air absorption", "On/Off:", "Temperature:", "20 °C",
                    "Humidity:", "144dB", "36dB", "01 / 01 3D plot"};
        QTest::newRow("alignment") << "Alignment" << int(V::ViewAlignment) << none
                                   << header
                + QStringList{"Alignment", "Arrays (delay times)", "Point sources (delay times)",
                    "SUB array (delay times)", "Front fills", "01 / 01 Alignment"};
        QTest::newRow("rigging plot") << "RiggingPlot" << int(V::ViewRiggingPlot) << mainArray
                                      << header
                + QStringList{"Selected rigging plot: Main", "Array data",
                    "Position x:", "Position y:", "Distance L/R:", "Horizontal aiming:", "Pickpoints", "Rear", "Front",
                    "Single", "Pickpt. hole:", "Overall dimensions", "depth (x):", "Comments", "Warning", "Load",
                    "Rear pick:", "Front pick:", "Total weight:", "Profile view (L)", "Center of gravity",
                    "Required space (L)", "Rearmost cab.", "Foremost cab.", "01 / 01 Selected rigging plot: Main"};
        QTest::newRow("rigging plot of all") << "RiggingPlotAll" << int(V::ViewRiggingPlot) << mainArray
                                             << header
                + QStringList{"Rigging plot", "Pickpoints", "Rear", "Front", "Distance", "Single",
                    "Height of lowest edge", "Main", "Pickpoint hole",
                    "Overall dimensions (depth | width | height):", "Notes", "Cabinet layout", "Front fills", "Cab.",
                    "Horizontal", "Vertical", "Rotation", "01 / 02 Rigging plot", "02 / 02 Rigging plot"};
        QTest::newRow("rigging plot of a point-source group")
            << "RiggingPlotPointSource" << int(V::ViewRiggingPlot) << points
            << header
                + QStringList{"Selected rigging plot: Front fills", "Collision detection", "Comments", "Cabinets",
                    "Cab.", "Horizontal", "Vertical", "Rotation", "01 / 01 Front fills"};
        QTest::newRow("amplifier setup") << "AmplifiersSetup" << int(V::ViewDevices) << none
                                         << QStringList{"Main - Patch", "Channel name", "Amplifier", "Input type",
                                                "Output mode", "SUB - Patch", "Front fills - Patch", "Delays - Patch"};
        QTest::newRow("detailed part list") << "PartsList" << int(V::ViewPartList) << none
                                            << header
                + QStringList{"Parts list", "Arrays", "Kelvon", "part no.", "Array 1", "(pair)", "SUB array 1",
                    "Basalt", "Basalt-A", "11102", "Rigging parts:", "Amplifiers", "Osprey", "Z2430.000", "Amps",
                    "Point sources", "PSG 1", "Front fills", "Garnet-B", "Additional amplifier", "AAG 1", "Delays",
                    "Zircon-G", "08106", "01 / 04 Parts list", "02 / 04 Parts list", "03 / 04 Parts list",
                    "04 / 04 Parts list"};
        QTest::newRow("summarized part list") << "PartsListTotal" << int(V::ViewPartList) << none
                                              << header
                + QStringList{"Parts list - Total", "Garnet", "Basalt", "Granite", "Device", "Total", "Garnet-B",
                    "Basalt-A", "Rigging parts", "Hoist chain 4t", "Zircon", "Zircon-G", "Osprey", "Matrixon",
                    "01 / 02 Parts list - Total", "02 / 02 Parts list - Total"};
    }

    void printout()
    {
        QFETCH(QString, command);
        QFETCH(int, view);
        QFETCH(int, group);
        QFETCH(QStringList, labels);
        QVERIFY(ShowForPrintout(view, group));

        // Printed in both looks of the screen: paper has one.
        Preferences* preferences = m_application.GetPreferences();
        const bool dayMode = preferences->IsDayMode();
        QString files[2];
        for (int look = 0; look < 2; ++look)
        {
            preferences->SetDayMode(look == 0 ? dayMode : !dayMode);
            QCoreApplication::processEvents();
            PdfServices services(&m_application, nullptr);
            QVERIFY(QDir().mkpath(Folder()));
            services.pdf = QDir(Folder()).filePath(
                QStringLiteral("arena-%1%2.pdf").arg(command, look == 0 ? QString() : QStringLiteral("-other-look")));
            QFile::remove(services.pdf);
            Window()->SetCommandServices(&services);
            const QByteArray slot = "on_actionPrint" + command.toLatin1() + "_triggered";
            const bool invoked = QMetaObject::invokeMethod(Window(), slot.constData());
            Window()->SetCommandServices(nullptr);
            QVERIFY2(invoked, slot.constData());
            QVERIFY2(QFile::exists(services.pdf), qPrintable(services.pdf));
            files[look] = services.pdf;
        }
        preferences->SetDayMode(dayMode);
        {
            constexpr int Dpi = 50;
            PrintoutReader first(files[0]);
            PrintoutReader second(files[1]);
            const QImage one = first.Picture(1, Dpi);
            const QImage other = second.Picture(1, Dpi);
            QVERIFY2(first.Error().isEmpty() && second.Error().isEmpty(), qPrintable(first.Error() + second.Error()));
            QCOMPARE(one.size(), other.size());
            int differing = 0;
            for (int y = 0; y < one.height(); ++y)
            {
                for (int x = 0; x < one.width(); ++x)
                    differing += qAbs(qGray(one.pixel(x, y)) - qGray(other.pixel(x, y))) > 64 ? 1 : 0;
            }
            // A marker may move while a map of the screen still refines
            // between the two prints; a look would change whole areas.
            const int allowed = one.width() * one.height() / 1000;
            QVERIFY2(differing <= allowed,
                qPrintable(QStringLiteral("%1 pixels differ between the looks: %2, %3")
                               .arg(differing)
                               .arg(files[0], files[1])));
        }
        PrintoutReader pdf(files[0]);
        const QList<PrintoutReader::Word> words = pdf.Words();
        const QString text = pdf.Text();
        QVERIFY2(pdf.Error().isEmpty(), qPrintable(pdf.Error()));
        QVERIFY2(!words.isEmpty(), qPrintable(files[0]));
        const QStringList missing = PrintoutReader::MissingLabels(words, labels);
        QVERIFY2(missing.isEmpty(),
            qPrintable(QStringLiteral("not whole: %1\n%2").arg(missing.join(QStringLiteral(" | ")), text)));
        const QStringList cut = pdf.CutLabels(words, labels);
        QVERIFY2(pdf.Error().isEmpty(), qPrintable(pdf.Error()));
        QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("cut on the page: %1").arg(cut.join(QStringLiteral(" | ")))));
        const QStringList overlaps = PrintoutReader::OverlappingWords(words);
        QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(QLatin1Char('\n'))));
        // Every printout names the program alike, and none shortens a text
        // of Arena.
        QVERIFY2(PrintoutReader::MissingLabels(words, {QStringLiteral("Trevalo 10.14.1")}).isEmpty(), qPrintable(text));
        QVERIFY2(!text.contains(QLatin1String("Trevalo V")), qPrintable(text));
        for (const PrintoutReader::Word& word : words)
            QVERIFY2(!word.text.endsWith(QLatin1String("...")) && !word.text.endsWith(QChar(0x2026)),
                qPrintable(QStringLiteral("page %1: %2").arg(word.page).arg(word.text)));
    }

    // Every printout of a project whose every name, author and comment
    // carries characters that turn the text round or hide, markup and a
    // word of 5 000 characters: the paper shows those characters as their
    // marks, none of them acts on it.
    void hiddenCharactersPrintAsMarks_data()
    {
        // Every printout of the table above; its labels are Arena's.
        printout_data();
    }

    void hiddenCharactersPrintAsMarks()
    {
        QFETCH(QString, command);
        QFETCH(int, view);
        QFETCH(int, group);
        Project_Interface* project = m_application.GetProject();
        // "P<U+202E>gnp.exe" reads "Pexe.png" where the override acts.
        const auto marked = [](const QString& name) { return name + QStringLiteral("\u202Egnp.exe\u200B<b>bold</b>"); };
        if (!project->GetName().contains(QChar(0x202E)))
        {
            project->SetName(
                QStringLiteral("P") + QStringLiteral("\u202Egnp.exe\u200B ") + QString(5000, QLatin1Char('w')));
            project->SetAuthor(marked(QStringLiteral("Anna")));
            project->SetComments(marked(QStringLiteral("Note")) + QLatin1Char(' ') + QString(5000, QLatin1Char('c')));
            project->GetViewManager()->SetRiggingComment(marked(QStringLiteral("Rig")));
            project->GetViewManager()->SetVenueComment(marked(QStringLiteral("Venue")));
            for (const QSharedPointer<SourceGroup_Abstract>& each : Groups()->GetSourceGroups(true, true, true, true))
            {
                each->SetName(marked(each->GetName().left(3)));
                for (const QSharedPointer<Loudspeaker>& cabinet : each->GetAllLoudspeakers(false, true))
                {
                    if (AmplifierOutputChannel* channel = cabinet->GetAmplifierOutputChannel())
                        channel->SetChannelName(marked(QStringLiteral("Ch")), QString());
                }
            }
            for (RoomObject* element : project->GetVenueManager()->GetRoomObjects(true, false))
                element->SetName(marked(element->GetName().left(3)));
            for (const QSharedPointer<ListeningPlane>& plane : project->GetVenueManager()->GetListeningPlanes())
                plane->SetName(marked(plane->GetName().left(3)));
            QCoreApplication::processEvents();
        }
        QVERIFY(ShowForPrintout(view, group));
        PdfServices services(&m_application, nullptr);
        services.pdf = m_folder.filePath(QStringLiteral("marked-%1.pdf").arg(command));
        QFile::remove(services.pdf);
        Window()->SetCommandServices(&services);
        const QByteArray slot = "on_actionPrint" + command.toLatin1() + "_triggered";
        const bool invoked = QMetaObject::invokeMethod(Window(), slot.constData());
        Window()->SetCommandServices(nullptr);
        QVERIFY2(invoked, slot.constData());
        QVERIFY2(QFile::exists(services.pdf), qPrintable(services.pdf));
        PrintoutReader pdf(services.pdf);
        const QString text = pdf.Text(0, 0, PrintoutReader::Layout::Physical);
        QVERIFY2(pdf.Error().isEmpty(), qPrintable(pdf.Error()));
        for (const QChar hidden : {QChar(0x202E), QChar(0x200B)})
        {
            const int at = text.indexOf(hidden);
            QVERIFY2(at < 0,
                qPrintable(QStringLiteral("U+%1 acts on the paper: ...%2...")
                               .arg(hidden.unicode(), 4, 16, QLatin1Char('0'))
                               .arg(text.mid(qMax(0, at - 40), 80))));
        }
        QVERIFY2(!text.contains(QLatin1String("exe.png")), qPrintable(text));
        QVERIFY2(text.contains(QLatin1String("<U+202E>")), qPrintable(text));
    }
    // Every printout the window makes, of a project grown until those of
    // many pages run to several: between two pages each gives the window
    // a turn (a job of 40 pages held it 150 ms and more in one turn), with
    // its progress, and a Cancel in that progress ends the file after the
    // pages printed (one here), a file that reads back whole.
    void everyPrintoutAnswersBetweenItsPages_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("view");
        QTest::addColumn<int>("group");
        // The fewest pages the grown project's printout runs to: one for
        // those that draw one page whatever the project, two where the
        // largest table takes two.
        QTest::addColumn<int>("least");
        const int mainArray = int(Trevalo::SourceGroupMainArray);
        const int points = int(Trevalo::SourceGroupPointSource);
        const int sub = int(Trevalo::SourceGroupSubArray);
        const int none = int(Trevalo::SourceGroupUndefined);
        const int many = Printout::PageProgress::PagesWithProgress;
        QTest::newRow("main-array setup") << "MainArrayDesign" << int(V::ViewSources) << mainArray << 2;
        QTest::newRow("main-array acoustics") << "MainArrayFullscreen" << int(V::ViewSources) << mainArray << many;
        QTest::newRow("SUB-array design") << "SubArrayDesign" << int(V::ViewSources) << sub << 1;
        QTest::newRow("point-source group") << "PointSource" << int(V::ViewSources) << points << many;
        QTest::newRow("3D plot") << "3dPlot" << int(V::View3dPlot) << none << 1;
        QTest::newRow("alignment") << "Alignment" << int(V::ViewAlignment) << none << many;
        QTest::newRow("rigging plot") << "RiggingPlot" << int(V::ViewRiggingPlot) << mainArray << 1;
        QTest::newRow("rigging plot of all") << "RiggingPlotAll" << int(V::ViewRiggingPlot) << mainArray << many;
        QTest::newRow("rigging plot of a point-source group")
            << "RiggingPlotPointSource" << int(V::ViewRiggingPlot) << points << many;
        QTest::newRow("amplifier setup") << "AmplifiersSetup" << int(V::ViewDevices) << none << many;
        QTest::newRow("detailed part list") << "PartsList" << int(V::ViewPartList) << none << many;
        QTest::newRow("summarized part list") << "PartsListTotal" << int(V::ViewPartList) << none << 2;
    }

    void everyPrintoutAnswersBetweenItsPages()
    {
        QFETCH(QString, command);
        QFETCH(int, view);
        QFETCH(int, group);
        QFETCH(int, least);
        GrowForManyPages();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(ShowForPrintout(view, group));
        QVERIFY(QDir().mkpath(Folder()));
        // The file printed through the window's command; empty when the
        // command is missing or wrote none.
        const auto print = [&](const QString& name, const std::function<void()>& during) {
            PdfServices services(&m_application, nullptr);
            services.pdf = QDir(Folder()).filePath(QStringLiteral("grown-%1%2.pdf").arg(command, name));
            QFile::remove(services.pdf);
            Window()->SetCommandServices(&services);
            const QByteArray slot = "on_actionPrint" + command.toLatin1() + "_triggered";
            during();
            const bool invoked = QMetaObject::invokeMethod(Window(), slot.constData());
            Window()->SetCommandServices(nullptr);
            return invoked && QFile::exists(services.pdf) ? services.pdf : QString();
        };

        // The window's turns while the pages are drawn, against the pages;
        // and the diagrams drawn at the printer's resolution between two
        // turns, the most of them.
        int turns = 0;
        int picturesAtTurn = OpenGLWidget::OffscreenPictures();
        int picturesInATurn = 0;
        const auto countPictures = [&] {
            picturesInATurn = qMax(picturesInATurn, OpenGLWidget::OffscreenPictures() - picturesAtTurn);
            picturesAtTurn = OpenGLWidget::OffscreenPictures();
        };
        QTimer turn;
        connect(&turn, &QTimer::timeout, [&] {
            ++turns;
            countPictures();
        });
        const QString whole = print(QString(), [&] {
            picturesAtTurn = OpenGLWidget::OffscreenPictures();
            turn.start(0);
        });
        turn.stop();
        countPictures();
        QVERIFY2(!whole.isEmpty(), qPrintable(command));
        PrintoutReader pdf(whole);
        const int count = pdf.Pages();
        QVERIFY2(pdf.Error().isEmpty(), qPrintable(pdf.Error()));
        QVERIFY2(count >= least, qPrintable(QString::number(count)));
        if (least == 1)
            QCOMPARE(count, 1);
        if (count >= Printout::PageProgress::PagesWithProgress)
            QVERIFY2(turns >= count - 1, qPrintable(QStringLiteral("%1 turns for %2 pages").arg(turns).arg(count)));
        // A diagram is a large picture: the main array's acoustics drew
        // four in one turn, which held the window half a second.
        QVERIFY2(picturesInATurn <= 1, qPrintable(QStringLiteral("%1 diagrams in one turn").arg(picturesInATurn)));
        if (count < Printout::PageProgress::PagesWithProgress)
            return;

        // A Cancel at the first turn: the first page alone, read back.
        int cancelled = 0;
        const QString cut = print(QStringLiteral("-cancelled"), [this, &cancelled] {
            QTimer::singleShot(0, Window(), [this, &cancelled] {
                for (QProgressDialog* progress : Window()->findChildren<QProgressDialog*>())
                {
                    if (progress->isVisible() && progress->labelText().startsWith(QLatin1String("Printing")))
                    {
                        progress->cancel();
                        ++cancelled;
                    }
                }
            });
        });
        QVERIFY2(!cut.isEmpty(), qPrintable(command));
        QCOMPARE(cancelled, 1);
        PrintoutReader shortFile(cut);
        QCOMPARE(shortFile.Pages(), 1);
        QVERIFY2(!shortFile.Text().isEmpty(), qPrintable(cut));
        QVERIFY2(shortFile.Error().isEmpty(), qPrintable(shortFile.Error()));
    }

private:
    bool m_grown = false;

    // Arena again, its first main array and point-source group grown to
    // many cabinets and the group copied, so that each printout that can
    // run to several pages does.
    void GrowForManyPages()
    {
        if (m_grown)
            return;
        m_application.SetChanged(false);
        const QString path = TestSupport::CopyOfExampleProject(m_folder, QStringLiteral("Arena.kvpr"));
        QVERIFY(!m_application.LoadProject(path, false).IsError());
        QSharedPointer<MainArrayController> array;
        QSharedPointer<PointSourceGroup> points;
        for (const QSharedPointer<SourceGroup_Abstract>& candidate : Groups()->GetSourceGroups(true, true, true, true))
        {
            if (!array)
                array = candidate.objectCast<MainArrayController>();
            if (!points)
                points = candidate.objectCast<PointSourceGroup>();
        }
        QVERIFY(array && points);
        while (array->GetLoudspeakerCount() < 64 && !array->InsertLoudspeaker(0, 0).IsError())
        {
        }
        while (points->GetLoudspeakerCount() < 110)
            points->AddLoudspeaker(0, points->GetLoudspeakerCount());
        QCOMPARE(points->GetLoudspeakerCount(), 110);
        const int index = Groups()->GetSourceGroups(true, true, true, true).indexOf(points);
        for (int copy = 0; copy < 6; ++copy)
            Groups()->DuplicateSourceGroup(index, index + 1);
        QCoreApplication::processEvents();
        m_grown = true;
    }
};

int main(int argc, char** argv)
{
    return TestSupport::RunWithApplication<TestArenaPrintouts>(argc, argv, TREVALO_PLUGIN_DIR);
}

#include "tst_arenaprintouts.moc"
