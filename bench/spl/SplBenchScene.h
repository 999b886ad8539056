#pragma once

// The scene of the SPL benchmark, shared with the test that holds the
// benchmark's kernels to the project's sums: a measured balloon behind the
// source-point interface, the cabinets of a main array, and the kernels'
// copies of it read once through the public interface.

#include "BalloonFileWriter.h"
#include "ReferenceKernel.h"
#include "acoustics/MeasuredSource.h"
#include "support/FakeApplication.h"

#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/SourcePoint.h"
#include "Loudspeaker/Data/SourcePointDescriptor.h"
#include "Project/Controller/ProjectServiceProvider.h"
#include "../tests/loudspeaker/CabinetTestSupport.h"

#include <QList>
#include <QSharedPointer>
#include <QVector>

#include <vector>

namespace SplBenchScene
{
constexpr int SourcesPerCabinet = 3;

BalloonFileWriter::Spec LargestBalloon();

// The real balloon lookup behind the interface (direction by direction and
// for blocks), on a channel whose response varies with frequency.
class BenchSource : public TestSupport::MeasuredSource
{
public:
    explicit BenchSource(const SourcePointDescriptor* measured, QObject* parent);
};

class BenchModel : public TestSupport::FakeDescriptor
{
public:
    explicit BenchModel(const SourcePointDescriptor* measured);
    QList<QObject*> sources;
    QList<QObject*> GetSourcePointDescriptors() const override { return sources; }
};

// The column of source points of a main array: cabinets x three sources.
QList<QSharedPointer<Loudspeaker>> MakeArray(int cabinets, TestSupport::FakeApplication& app,
    const QSharedPointer<ProjectServiceProvider>& services, TestSupport::FakeDescriptor& model);

// The kernels' copy of the balloon: every grid value read at its node.
Reference::Balloon CopyBalloon(const SourcePointDescriptor& measured, const BalloonFileWriter::Spec& spec);

// What the kernels need of one source point, read through the public
// interface once: its frame, and per band the response, absorption, phases
// and balloon plane (none without a balloon).
Reference::Source DescribeSource(const SourcePoint& source, const double* frequencies, int count,
    const TestSupport::FakeApplication& app, double speedOfSound, const QVector<double>& balloonFrequencies,
    const Reference::Balloon* balloon);

Reference::Points ToColumns(const std::vector<Point>& grid);

} // namespace SplBenchScene
