/*
 * Calls the registration function of each calculation window or group of windows, one after
 * another, from a single place. A function such as c::registerPitVolumeWindow hands over a window
 * name and a factory, so the list has to run before a window is looked up by its name. The
 * explicit calls also give the linker a reference to the code behind them, which objects that
 * register themselves from a static library would lack.
 */
#include "calc/framework/calc_window.h"
#include "calc/d/d_windows_theodolite.h"
#include "calc/e/e_windows.h"
#include "calc/d/d_windows.h"
#include "calc/c/c_windows_earthwork.h"
#include "calc/c/c_windows_blasting.h"
#include "calc/f/f_windows_cableway.h"
#include "calc/f/f_windows_loop.h"
#include "calc/f/f_windows_haulage.h"
#include "calc/g/g_windows_cross_line.h"
#include "calc/g/g_windows_edge_line.h"
#include "calc/g/g_windows_foundation_checks.h"
#include "calc/g/g_windows_frost.h"
#include "calc/g/g_windows_well_point.h"
#include "calc/h/h_windows_central.h"
#include "calc/g/g_windows_formwork.h"
#include "calc/g/g_windows_pit_support.h"
#include "calc/g/g_windows_concrete.h"
#include "calc/g/g_windows_piping.h"
#include "calc/h/h_windows_ground.h"
#include "calc/h/h_windows_suspended.h"
#include "calc/i/i_windows.h"
#include "calc/i/i_windows_lift.h"
#include "calc/i/i_windows_guyed_small.h"
#include "calc/i/i_windows_outer_guyed.h"
#include "calc/i/i_windows_unguyed_small.h"
#include "calc/i/i_windows_rotating.h"
#include "calc/i/i_windows_sliding.h"
#include "calc/i/i_windows_offset_single.h"
#include "calc/i/i_windows_a_frame.h"
#include "calc/i/i_windows_inverted.h"
#include "calc/i/i_windows_four_point.h"
#include "calc/j/j_windows.h"
#include "calc/j/j_windows_cableway.h"
#include "calc/j/j_windows_contact_pulleys.h"
#include "calc/j/j_windows_pilot_rope.h"
#include "calc/j/j_windows_constant_sag.h"
#include "calc/k/k_windows.h"
#include "calc/k/k_windows_inclined.h"
#include "calc/l/l_windows.h"
#include "calc/l/l_windows_line_length.h"
#include "calc/l/l_windows_length_adjustment.h"
#include "calc/l/l_windows_multi_section.h"
#include "calc/l/l_windows_sag_adjustment.h"
#include "calc/l/l_windows_pre_tightening.h"
#include "calc/l/l_windows_over_pull.h"
#include "calc/l/l_windows_ground_marking.h"
#include "calc/l/l_windows_quad_bundle.h"
#include "calc/m/m_windows.h"
#include "calc/n/n_windows_jumper.h"
#include "calc/n/n_windows_spacer_cart.h"
#include "calc/n/n_windows_state_equation.h"
#include "calc/n/n_windows_spacer_spacing.h"
#include "calc/n/n_windows_crossing_clearance.h"

namespace kesta::calc {

// Nothing is returned or checked between the calls, so an exception from one of them would leave
// all those after it uncalled. Adding a window takes two steps: include its header above, then
// call its function here with the namespace of its letter.
void registerCalcWindows() {
    d::registerTheodoliteSpanWindow();
    e::registerAnchorWindows();
    // The letters are not kept together: the d:: calls resume here after e::, so search the whole
    // list before adding an entry, to avoid registering a window twice.
    d::registerPitStakingWindow();
    d::registerAssembledLineWindow();
    d::registerGuyPitWindow();
    // registerPitVolumeWindow, which registers FormC1, is not called by name in this list, so a
    // search for it here finds nothing among the c:: entries.
    c::registerEarthworkWindows();
    c::registerShallowHoleBlastingWindow();
    c::registerDeepHoleBlastingWindow();
    f::registerCablewayWindows();
    f::registerLoopCablewayWindow();
    f::registerHaulageWindow();
    g::registerCrossLineWindows();
    g::registerEdgeLineWindow();
    g::registerHalfDiagonalSettingOutWindow();
    g::registerLegTopCheckWindow();
    g::registerFrostCoverWindow();
    g::registerWellPointWindow();
    // An h:: call in the middle of the g:: block; the other two h:: calls follow after the last
    // g:: one.
    h::registerCentralGinPoleWindow();
    g::registerTrapezoidalFormworkWindow();
    g::registerPitShoringWindow();
    g::registerRetainingRingWindow();
    g::registerConcreteMixWindow();
    g::registerConcreteHeatingWindow();
    g::registerReboundHammerWindow();
    g::registerPipingCheckWindow();
    h::registerGroundRockerPoleWindow();
    h::registerSuspendedRockerPoleWindow();
    // From here on the letters run in order from i to n, each in one unbroken block, so a new
    // entry for one of them belongs at the end of its block.
    i::registerTowerWeightWindow();
    i::registerFallingGinPoleWindow();
    i::registerInnerSuspendedPoleWindow();
    i::registerGuyedSmallPoleWindow();
    i::registerOuterGuyedPoleWindow();
    i::registerUnguyedSmallPoleWindow();
    i::registerRotatingLiftWindow();
    i::registerSlidingLiftWindow();
    i::registerOffsetSinglePoleWindow();
    i::registerInvertedErectionWindow();
    i::registerAFrameFiveSlingWindow();
    i::registerFourPointLiftWindow();
    j::registerReelLayoutWindow();
    j::registerTensionStringingWindow();
    j::registerCablewayStringingWindow();
    j::registerRopeContactWindow();
    j::registerTurningPulleyWindow();
    j::registerHelicopterStringingWindow();
    j::registerBalloonPilotRopeWindow();
    j::registerConstantSagWindow();
    k::registerRulingSpanWindow();
    k::registerSagObservationWindow();
    k::registerSpanSideAngleWindow();
    k::registerOuterPhaseSagWindow();
    k::registerInclinedSagWindow();
    l::registerSectionalTighteningWindow();
    l::registerLineLengthWindow();
    l::registerArbitraryTensionWindow();
    l::registerMultiSectionWindow();
    l::registerSagAdjustmentWindow();
    l::registerPreTighteningWindow();
    l::registerOverPullWindow();
    l::registerGroundMarkingWindow();
    l::registerParallelQuadBundleWindow();
    l::registerSideQuadBundleWindow();
    m::registerGuyWindows();
    // The order of the calls is independent of the order of the includes: the spacer cart header
    // stands before the crossing clearance one, the calls the other way round.
    n::registerJumperWindow();
    n::registerCrossingClearanceWindow();
    n::registerSpacerCartWindow();
    n::registerStateEquationWindow();
    n::registerSpacerSpacingWindow();
}

}  // namespace kesta::calc
