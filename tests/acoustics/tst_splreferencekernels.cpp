// The benchmark's kernels of the SPL chain (the C-library kernel, the
// vectorised reference, the plain reference and the one-scene kernel, the
// last three in their builds for the project's sets and for the
// processor's level) against the project's sums on the benchmark's own
// scene, and the references' elementary functions against their bounds:
// its ratios compare the same mathematics only while they agree.

#include "../../bench/spl/BenchElementary.h"
#include "../../bench/spl/PlainReferenceKernel.h"
#include "../../bench/spl/ReferenceKernel.h"
#include "../../bench/spl/SceneReferenceKernel.h"
#include "../../bench/spl/SplBenchScene.h"
#include "../../bench/spl/VectorReferenceKernel.h"

#include "Acoustics/Controller/BroadbandLevels.h"
#include "Project/Data/ProjectSettings.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>
#include <vector>

// Runs one scene through several implementations of the same sum and measures how far each strays
// from the project's own result. The set-up writes a balloon file, reads it back through the
// project's reader and builds the services, cabinet model and balloon copies that the rows share.
// Each data row then selects a kernel path, whether source points are mirrored and which build
// runs; the test computes whole arrays of sums first and compares them point by point afterwards.
// A separate test holds the references' elementary functions to their stated bounds.
class TestSplReferenceKernels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void agreeWithProject_data();
    void agreeWithProject();
    void elementaryFunctionsWithinTheirBounds();

private:
    // Members are destroyed in reverse order of declaration, so the directory goes last, and the
    // descriptor below outlives the model that was constructed from its raw pointer. Keep
    // m_measured ahead of m_model when adding fields.
    QTemporaryDir m_directory;
    std::unique_ptr<SourcePointDescriptor> m_measured;
    std::unique_ptr<TestSupport::FakeApplication> m_app;
    QSharedPointer<ProjectServiceProvider> m_services;
    std::unique_ptr<SplBenchScene::BenchModel> m_model;
    std::unique_ptr<TestSupport::FlatSourceDescriptor> m_flat;
    Reference::Balloon m_balloon;
    // The C-library kernel's scene: m_balloon's copy and the row's sources.
    Reference::Scene m_scene;
};

namespace
{
// Selects the kernel entry points and the frequency list of a row. EveryBand takes all the
// broadband frequencies, while the other two run at 1000 Hz alone, so that their band index is 0.
enum class Path
{
    SingleFrequency,
    EveryBand,
    Omnidirectional
};

// Listening points around the array: in front, beside, behind and above
// it, so that every part of the balloon grid is read.
std::vector<Point> Listening()
{
    // The grid gives 9 x 7 x 2 = 126 points, with x from -20 to 28, y from -24 to 24 and two
    // heights; the extra point makes 127. As that is odd, a block over all points cannot divide
    // evenly into vectors of two, four or eight lanes, and the remainder is compared too.
    std::vector<Point> points;
    for (int ix = 0; ix < 9; ++ix)
        for (int iy = 0; iy < 7; ++iy)
            for (double z : {1.2, 16.0})
                points.emplace_back(-20.0 + 6.0 * ix, -24.0 + 8.0 * iy, z);
    points.emplace_back(0.0, 0.0, 10.0);
    return points;
}
} // namespace

void TestSplReferenceKernels::initTestCase()
{
    Complex::RegisterMetaTypes();
    const QString path = m_directory.filePath(QStringLiteral("balloon.dat"));
    // A failure here or in the read below ends the set-up, and Qt Test then runs none of the test
    // functions, so the rows can rely on the members being filled.
    QVERIFY(BalloonFileWriter::WriteFile(path, BalloonFileWriter::Encode(SplBenchScene::LargestBalloon())));
    m_measured = std::make_unique<SourcePointDescriptor>();
    QVERIFY(m_measured->ReadBalloonData(QStringLiteral("default"), path));
    m_app = std::make_unique<TestSupport::FakeApplication>();
    m_services = QSharedPointer<ProjectServiceProvider>::create(nullptr);
    // Switched on before any row runs, so that the project's sums include the air's attenuation
    // and the kernels have to reproduce it as well.
    m_services->GetProjectSettings()->SetAirAbsorption(true);
    m_model = std::make_unique<SplBenchScene::BenchModel>(m_measured.get());
    m_flat = std::make_unique<TestSupport::FlatSourceDescriptor>();
    // The response depends on the first index alone, and both polar parts change with it: index
    // 100 gives 1.1 and 1.0. A kernel that used the value of another index would therefore differ
    // in magnitude and in phase.
    m_flat->channel.response = [](int i, int, const QMap<int, int>&, bool, bool) {
        return Complex::fromPolar(1.0 + 0.001 * i, 0.01 * i);
    };
    m_balloon = SplBenchScene::CopyBalloon(*m_measured, SplBenchScene::LargestBalloon());
    // Must follow the copy above, since the scene takes the balloon as it is at this moment. The
    // rows replace only the scene's sources.
    m_scene.balloon = m_balloon;
}

void TestSplReferenceKernels::agreeWithProject_data()
{
    // The enum travels as an int, which Qt's meta types already know; agreeWithProject casts it
    // back to Path.
    QTest::addColumn<int>("path");
    QTest::addColumn<bool>("mirrored");
    // The vectorised references' build for the processor's level (fused
    // multiply-adds formed) rather than the project's sets.
    QTest::addColumn<bool>("level");
    // Six cabinets: 18 source points, more than one vector's worth and not
    // a multiple of the kernel's partial sums.
    for (const bool level : {false, true})
    {
        const char* const build = level ? "processor's level" : "project's sets";
        QTest::addRow("single frequency, array, %s", build) << int(Path::SingleFrequency) << false << level;
        QTest::addRow("single frequency, mirrored source points, %s", build)
            << int(Path::SingleFrequency) << true << level;
        QTest::addRow("every broadband band, array, %s", build) << int(Path::EveryBand) << false << level;
        QTest::addRow("every broadband band, mirrored source points, %s", build)
            << int(Path::EveryBand) << true << level;
        QTest::addRow("omnidirectional source points, %s", build) << int(Path::Omnidirectional) << false << level;
    }
}

void TestSplReferenceKernels::agreeWithProject()
{
    QFETCH(int, path);
    QFETCH(bool, mirrored);
    QFETCH(bool, level);
    const Path which = Path(path);
    const double speedOfSound = m_services->GetProjectSettings()->GetSpeedOfSound();
    const BroadbandWeights& weights = BroadbandWeights::ForGrid(-1.0, 1);
    // One frequency unless the row asks for every band. The size of this list sets the number of
    // bands in all the sum arrays below.
    std::vector<double> frequencies{1000.0};
    if (which == Path::EveryBand)
        frequencies.assign(weights.Frequencies(), weights.Frequencies() + weights.Count());
    const int bands = int(frequencies.size());

    const QList<QSharedPointer<Loudspeaker>> cabinets = SplBenchScene::MakeArray(6, *m_app, m_services, *m_model);
    // Owns the flat source points, while sources holds raw pointers to them. Growth of this vector
    // moves the unique_ptrs but not the objects, so pointers taken earlier stay valid.
    std::vector<std::unique_ptr<SourcePoint>> flat;
    std::vector<const SourcePoint*> sources;
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
        for (SourcePoint* source : cabinet->GetSourcePoints())
        {
            // The size is read before this source is added, so the first stays unmirrored, the
            // second is mirrored and so on: of 18 source points, 9 are mirrored. One sum thus
            // mixes both kinds, and a kernel that applied a single setting to all of them would
            // disagree.
            source->SetMirrored(mirrored && sources.size() % 2 == 1);
            if (which == Path::Omnidirectional)
            {
                // The flat source takes over the place, vertical angle and delay of the cabinet's
                // source point, so the omnidirectional row keeps the array's geometry and differs
                // in the descriptor.
                flat.push_back(
                    std::make_unique<SourcePoint>(m_flat.get(), m_app.get(), m_services, Trevalo::MountingFlown));
                flat.back()->SetCenter(source->GetCenter());
                flat.back()->SetVerticalAngle(source->GetVerticalAngle());
                flat.back()->SetDelay(source->GetDelay());
                sources.push_back(flat.back().get());
            }
            else
                sources.push_back(source);
        }
    const Reference::Balloon* balloon = which == Path::Omnidirectional ? nullptr : &m_balloon;
    std::vector<Reference::Source> described;
    for (const SourcePoint* source : sources)
        described.push_back(SplBenchScene::DescribeSource(
            *source, frequencies.data(), bands, *m_app, speedOfSound, m_measured->GetFrequencyVector(), balloon));
    const VectorReference::Sources vectorSources = VectorReference::Gather(described);
    const PlainReference::Balloon plainBalloon = PlainReference::Prepare(m_balloon);
    m_scene.sources = described;

    const std::vector<Point> grid = Listening();
    const Reference::Points columns = SplBenchScene::ToColumns(grid);
    const int count = int(grid.size());
    // The vectorised reference for all points at once, band after band.
    std::vector<double> vectorReal(size_t(count) * bands, 0.0);
    std::vector<double> vectorImag(size_t(count) * bands, 0.0);
    // Both builds are called with identical arguments, so a row's level changes only which
    // function runs. The last 0 before the output pointers is the band index, which the form for
    // all bands does not take.
    if (which == Path::Omnidirectional)
        (level ? VectorReference::OwnLevel::AddOmnidirectionalAtPoints : VectorReference::AddOmnidirectionalAtPoints)(
            vectorSources, columns, 0, count, 0, vectorReal.data(), vectorImag.data());
    else if (which == Path::SingleFrequency)
        (level ? VectorReference::OwnLevel::AddAtPoints : VectorReference::AddAtPoints)(
            m_balloon, vectorSources, columns, 0, count, 0, vectorReal.data(), vectorImag.data());
    else
        (level ? VectorReference::OwnLevel::AddAtPointsAndBands : VectorReference::AddAtPointsAndBands)(
            m_balloon, vectorSources, columns, 0, count, vectorReal.data(), vectorImag.data());
    // The plain reference, and the one-scene kernel where the scene is its
    // own (no source point mirrored), for all points at once (source by
    // source over the block) and point by point (over the source points):
    // both forms. sums[k * stride + i] for points from to from + n.
    const bool oneScene = which != Path::Omnidirectional && !mirrored;
    if (oneScene)
        SceneReference::Check(plainBalloon, vectorSources);
    // Runs the selected kernel on fresh zeroed buffers that hold n points per band, then spreads
    // the result into the full arrays. The omnidirectional branch comes first and ignores the
    // scene flag, as there is no one-scene kernel for it.
    const auto plain = [&](bool scene, int from, int n, int stride, double* real, double* imag) {
        std::vector<double> re(size_t(n) * bands, 0.0);
        std::vector<double> im(size_t(n) * bands, 0.0);
        if (which == Path::Omnidirectional)
            (level ? PlainReference::OwnLevel::AddOmnidirectionalAtPoints : PlainReference::AddOmnidirectionalAtPoints)(
                vectorSources, columns, from, n, 0, re.data(), im.data());
        else if (which == Path::SingleFrequency && scene)
            (level ? SceneReference::OwnLevel::AddAtPoints : SceneReference::AddAtPoints)(
                plainBalloon, vectorSources, columns, from, n, 0, re.data(), im.data());
        else if (which == Path::SingleFrequency)
            (level ? PlainReference::OwnLevel::AddAtPoints : PlainReference::AddAtPoints)(
                plainBalloon, vectorSources, columns, from, n, 0, re.data(), im.data());
        else if (scene)
            (level ? SceneReference::OwnLevel::AddAtPointsAndBands : SceneReference::AddAtPointsAndBands)(
                plainBalloon, vectorSources, columns, from, n, re.data(), im.data());
        else
            (level ? PlainReference::OwnLevel::AddAtPointsAndBands : PlainReference::AddAtPointsAndBands)(
                plainBalloon, vectorSources, columns, from, n, re.data(), im.data());
        for (int k = 0; k < bands; ++k)
            for (int j = 0; j < n; ++j)
            {
                // Assigns rather than adds, so each call owns its points. With n = 1, from = 5 and
                // stride = 127, the value of band 1 moves from re[1] to real[132].
                real[size_t(k) * stride + from + j] = re[size_t(k) * n + j];
                imag[size_t(k) * stride + from + j] = im[size_t(k) * n + j];
            }
    };
    std::vector<double> blockReal(size_t(count) * bands, 0.0);
    std::vector<double> blockImag(size_t(count) * bands, 0.0);
    plain(false, 0, count, count, blockReal.data(), blockImag.data());
    std::vector<double> pointReal(size_t(count) * bands, 0.0);
    std::vector<double> pointImag(size_t(count) * bands, 0.0);
    // One call per point, so n is 1 and the results must land where the block call put its own for
    // the comparison to match them up.
    for (int i = 0; i < count; ++i)
        plain(false, i, 1, count, pointReal.data(), pointImag.data());
    std::vector<double> sceneBlockReal(size_t(count) * bands, 0.0);
    std::vector<double> sceneBlockImag(size_t(count) * bands, 0.0);
    std::vector<double> scenePointReal(size_t(count) * bands, 0.0);
    std::vector<double> scenePointImag(size_t(count) * bands, 0.0);
    if (oneScene)
    {
        plain(true, 0, count, count, sceneBlockReal.data(), sceneBlockImag.data());
        for (int i = 0; i < count; ++i)
            plain(true, i, 1, count, scenePointReal.data(), scenePointImag.data());
    }

    double worstVector = 0.0;
    double worstLibrary = 0.0;
    double worstBlock = 0.0;
    double worstPoint = 0.0;
    double worstSceneBlock = 0.0;
    double worstScenePoint = 0.0;
    for (int k = 0; k < bands; ++k)
        for (int i = 0; i < count; ++i)
        {
            // The project's sum and the largest contribution to it, which
            // the bound scales.
            Complex project;
            double largest = 0.0;
            for (const SourcePoint* source : sources)
            {
                const Complex p = source->CalculateSpl(grid[size_t(i)], frequencies[size_t(k)], 1.0, 0.0, -1, false,
                    /*useDspSettings=*/true, false);
                project = project + p;
                // Errors are scaled by the largest single contribution rather than by the sum,
                // because contributions can cancel. With 1.0 and -0.999 the sum is 0.001, and a
                // rounding error of 1e-15 would look like 1e-12 of it, though it is only 1e-15 of
                // what was added.
                largest = std::max(largest, p.abs());
            }
            // Also keeps the divisions by largest below from dividing by zero.
            QVERIFY2(largest > 0.0, "every listening point hears the array");
            double libraryReal = 0.0;
            double libraryImag = 0.0;
            // The omnidirectional form takes the sources one at a time, so the loop gathers their
            // contributions in the same two variables, which start at zero for each point and
            // band. The other form gets all sources through m_scene.
            if (which == Path::Omnidirectional)
                for (const Reference::Source& s : described)
                    Reference::AddOmnidirectionalAtPoints(s, 1, columns, i, 1, k, &libraryReal, &libraryImag);
            else
                Reference::AddAtPoints(m_scene, columns, i, 1, k, &libraryReal, &libraryImag);
            const size_t at = size_t(k) * count + i;
            worstVector = std::max(
                worstVector, Complex(project.real() - vectorReal[at], project.imag() - vectorImag[at]).abs() / largest);
            worstLibrary = std::max(
                worstLibrary, Complex(project.real() - libraryReal, project.imag() - libraryImag).abs() / largest);
            worstBlock = std::max(
                worstBlock, Complex(project.real() - blockReal[at], project.imag() - blockImag[at]).abs() / largest);
            worstPoint = std::max(
                worstPoint, Complex(project.real() - pointReal[at], project.imag() - pointImag[at]).abs() / largest);
            if (oneScene)
            {
                worstSceneBlock = std::max(worstSceneBlock,
                    Complex(project.real() - sceneBlockReal[at], project.imag() - sceneBlockImag[at]).abs() / largest);
                worstScenePoint = std::max(worstScenePoint,
                    Complex(project.real() - scenePointReal[at], project.imag() - scenePointImag[at]).abs() / largest);
            }
        }
    // The bound follows the build that the row ran. The C-library kernel has no such choice and
    // runs alike in both kinds of row, so it is held to AgreementBound throughout.
    const double bound = level ? VectorReference::FusedAgreementBound : VectorReference::AgreementBound;
    QVERIFY2(worstVector <= bound,
        qPrintable(QStringLiteral("vectorised reference off by %1 of the largest contribution").arg(worstVector)));
    QVERIFY2(worstLibrary <= VectorReference::AgreementBound,
        qPrintable(QStringLiteral("C-library kernel off by %1 of the largest contribution").arg(worstLibrary)));
    QVERIFY2(worstBlock <= bound,
        qPrintable(
            QStringLiteral("plain reference over a block off by %1 of the largest contribution").arg(worstBlock)));
    QVERIFY2(worstPoint <= bound,
        qPrintable(
            QStringLiteral("plain reference point by point off by %1 of the largest contribution").arg(worstPoint)));
    QVERIFY2(worstSceneBlock <= bound,
        qPrintable(QStringLiteral("one-scene kernel over a block off by %1 of the largest contribution")
                       .arg(worstSceneBlock)));
    QVERIFY2(worstScenePoint <= bound,
        qPrintable(QStringLiteral("one-scene kernel point by point off by %1 of the largest contribution")
                       .arg(worstScenePoint)));
}

// The bounds the benchmark states for its references' own functions hold on
// random arguments of the chain's ranges.
void TestSplReferenceKernels::elementaryFunctionsWithinTheirBounds()
{
    // One measurement serves all three checks. A failed check returns at once and prints the
    // measured error, so the later ones are then not reached.
    const BenchElementary::Errors errors = BenchElementary::MeasureErrors(200000);
    QVERIFY2(errors.arcTangent <= BenchElementary::ArcTangentBound, qPrintable(QString::number(errors.arcTangent)));
    QVERIFY2(errors.sineCosine <= BenchElementary::SineCosineBound, qPrintable(QString::number(errors.sineCosine)));
    QVERIFY2(errors.exponential <= BenchElementary::ExponentialBound, qPrintable(QString::number(errors.exponential)));
}

// Supplies a main with a core application but no GUI, so the test runs without a display. The moc
// output is included below because the Q_OBJECT class is defined in this source file rather than
// in a header.
QTEST_GUILESS_MAIN(TestSplReferenceKernels)
#include "tst_splreferencekernels.moc"
