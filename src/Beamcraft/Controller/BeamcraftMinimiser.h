#pragma once

#include "Utility/Data/Complex.h"

#include <QVector>

#include <functional>

namespace Beamcraft
{

// What a cost function computes: the cost (written to its out-parameter,
// left untouched otherwise) and the gradient (returned; zeros otherwise).
enum CostPart : int
{
    CostValue = 0x1,
    CostGradient = 0x2
};

using CostFunction = std::function<QVector<double>(const QVector<double>& x, int parts, double& value)>;

// Backtracking line search along p from xold (cost fold, gradient g) with
// the sufficient-decrease factor 1e-4: quadratic, then cubic step
// reduction. p is scaled to stpmax when longer; check is set when no step
// was accepted (x is then xold).
void LineSearch(const QVector<double>& xold, double fold, const QVector<double>& g, QVector<double>& p,
    QVector<double>& x, double& f, double stpmax, bool& check, const CostFunction& func);

// Quasi-Newton minimisation (BFGS update of the inverse Hessian) of func in
// place on p; at most 200 iterations, step tolerance 1e-4, gradient
// tolerance gtol. stop() is asked at both convergence tests.
void DfpMin(QVector<double>& p, const CostFunction& func, double gtol, const std::function<bool()>& stop = {});

// The cost of fitting a chain of peaking sections to target levels: x holds
// M gains (dB), M quality factors, M centre frequencies (Hz); data the
// target levels (dB) at the ascending frequencies f (Hz). Squared error
// plus penalties that keep gains, Q and centre frequencies in range; a cost
// that is not finite reads 1e20. The gradient is exact.
QVector<double> PeqFitCost(
    const QVector<double>& x, const QVector<double>& data, const QVector<double>& f, int parts, double& value);

// The level in dB of the chain of peaking sections x (PEQ layout) at f.
double PeqChainLevel(const QVector<double>& x, double f);

// Inputs of the weight objective at one frequency.
struct WeightObjectiveInputs
{
    // [cabinet][point]: complex pressure of each cabinet alone.
    const QVector<QVector<Complex>>* transfer = nullptr;
    // Plane type (0 listening, 1 reflecting, 2 level avoidance) and target
    // (dB) of every point.
    const QVector<int>* pointTypes = nullptr;
    const QVector<double>* targets = nullptr;
    double reflectingOffset = 0.0;
    double levelAvoidanceOffset = 0.0;
    // filtprev: the previous frequency's weights (re, im per cabinet);
    // constants: entries 0, 1, 4, 5 weigh the efficiency, shape, peak and
    // smoothness terms.
    QVector<double> previous;
    QVector<double> constants;
};

// The five terms of the weight objective, for tests and traces.
struct WeightObjectiveTerms
{
    double efficiency = 0.0;
    double shape = 0.0;
    double peak = 0.0;
    double smoothness = 0.0;
    double level = 0.0;
};

// The cost of the complex cabinet weights x (re, im per cabinet) at one
// frequency: efficiency, shape against the target, peak weight, change from
// the previous weights and mean power near 1. Analytic gradient.
QVector<double> WeightObjective(const QVector<double>& x, const WeightObjectiveInputs& inputs, int parts, double& value,
    WeightObjectiveTerms* terms = nullptr);

} // namespace Beamcraft
