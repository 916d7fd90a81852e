// Softening to fit: when even the coarsest scale gives too long a stream,
// the detail that costs the most bits for the least error goes first. One
// slope of squared error against bits, steeper than the coarsest scale's,
// drives the trellis in every block at the coarsest scale and the choice of
// DC levels, which may then leave the nearest level by several steps so
// that the DC mosaic is smoothed where its differentials cost most; the
// chrominance blocks take a steeper slope still (the eye notices their
// detail least, and the luma is what the result is judged by). The slope is
// searched so that the stream fills the target; at its end every AC level
// is gone and the stream is the floor.
#pragma once

#include "codec/budgetmodel.h"

#include <cstdint>

namespace lumvo::codec {

// How much steeper the chrominance blocks' slope is than the luminance
// blocks' (tuned with bench/encoder/compare.sh at equal bytes).
inline constexpr float kSofteningChromaSlope = 4.0f;

// How far from the nearest level a softened block's DC level may go
// (tuned with bench/encoder/compare.sh: wider still gains little and costs
// time, as the DC pass grows with its square).
inline constexpr int kSofteningDcReach = 16;

// Prepares a model for softening (the DC reach); its floorBytes() is then
// the floor of softened streams.
void prepareSoftening(BudgetModel& model);

// For a model prepared for softening on which the plain search found no
// fitting stream, and a target of at least its floor (model.floorBytes()):
// the scales of the softened stream that fills the target best, with the
// model left quantising as they need. `gentlest` is the slope to start from
// (the coarsest scale's own).
ScaleMap softenedScales(BudgetModel& model, std::int64_t target, std::int64_t floor, double gentlest);

// Spends what the softened scales leave of the target: a macroblock may
// take a finer scale, whose slopes are gentler, where that removes the most
// error per bit, as long as the exact length stays within the target.
void fillSoftened(BudgetModel& model, ScaleAssignment& assignment, std::int64_t target, int lowest);

}  // namespace lumvo::codec
