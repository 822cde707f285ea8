#pragma once
// The engine's easing functions: ten curve families, each In, Out and InOut, mapping a tween's linear
// progress (0 at the start of a run, 1 at its end) to the progress it applies. None clamps: the
// argument may pass 1 in a run's last step, and the back and elastic curves overshoot.
//
// The constants are plain statics read at every call, so changing one (ELASTIC_PERIOD, say) changes
// the curves from then on; resetStatics() restores the start-up values.

namespace flixkit {

class FlxEase {
public:
    static double PI2;
    static double EL;
    static double B1;
    static double B2;
    static double B3;
    static double B4;
    static double B5;
    static double B6;
    static double ELASTIC_AMPLITUDE;
    static double ELASTIC_PERIOD;

    static void resetStatics();

    static double quadIn(double t);
    static double quadOut(double t);
    static double quadInOut(double t);
    static double cubeIn(double t);
    static double cubeOut(double t);
    static double cubeInOut(double t);
    static double quartIn(double t);
    static double quartOut(double t);
    static double quartInOut(double t);
    static double quintIn(double t);
    static double quintOut(double t);
    static double quintInOut(double t);
    static double sineIn(double t);
    static double sineOut(double t);
    static double sineInOut(double t);
    static double bounceIn(double t);
    static double bounceOut(double t);
    static double bounceInOut(double t);
    static double circIn(double t);
    static double circOut(double t);
    static double circInOut(double t);
    static double expoIn(double t);
    static double expoOut(double t);
    static double expoInOut(double t);
    static double backIn(double t);
    static double backOut(double t);
    static double backInOut(double t);
    static double elasticIn(double t);
    static double elasticOut(double t);
    static double elasticInOut(double t);

private:
    static double bounce(double x);
};

} // namespace flixkit
