// The loop cableway's worked example as printed: the trace of its run and the support forces,
// shared by the computation and the window tests. Spans 300, 400, 250 m with heights 30, 60,
// 40 m and the ropes, loads and angles that the tests enter.
#pragma once

#include <string>
#include <vector>

namespace kesta::test::loop_cableway_example {

// The trace items and line ends of the computation (the window adds two more line ends).
inline const std::string Trace =
    "P计单=17.059; Ho=37.920; H承单=100.319; T承张单1=100.859; T承张单2=101.759; T承张单3=103.559; "
    "T承张单4=104.759; \r; \r; "
    "N=9.000; P计多=4.591; H承多=131.254; T承张多1=130.354; T承张多2=135.131; T承张多3=150.022; T承张多4=163.181; \r; \r; "
    "P计空=1.971; Ho空=25.280; H空=68.894; T空张1=68.294; T空张2=70.262; T空张3=76.169; T空张4=81.374; \r; \r; "
    "P牵多=3.600; F牵多=10.726; F阻多=3.922; H牵张多=10.112; F总多=24.760; \r; \r; "
    "P牵单=13.000; ΣN=2.000; F牵单=3.857; F阻单=1.286; H牵张单=10.112; F总单=15.254; \r; \r; ";

// Rows of MSFlexGrid_结果, columns "1左", "1右", 2, 3, "末左", "末右"; "" where the grid stays
// empty. The rows that are not printed are not compared.
struct ForceRow {
    int row;
    std::vector<std::string> cells;
};
inline const std::vector<ForceRow> Forces = {
    {1, {"13.5", "0.5", "10.2", "10.4", "1.3", "14.0"}}, {2, {"", "5.5", "", "", "", ""}},
    {3, {"64.8", "8.9", "19.9", "23.2", "34.7", "66.8"}}, {6, {"69.2", "5.2", "35.8", "37.9", "40.9", "85.7"}},
    {8, {"", "7.0", "", "", "", ""}},                      {9, {"69.2", "8.9", "35.8", "37.9", "40.9", "85.7"}},
    {10, {"9.1", "0.3", "7.0", "7.6", "1.0", "10.9"}},      {14, {"", "1.0", "0.7", "0.2", "", ""}},
    {15, {"5.1", "0.5", "2.8", "3.0", "3.9", "12.4"}},      {16, {"3.3", "0.1", "", "", "0.3", "3.3"}},
    {17, {"", "2.5", "1.2", "0.2", "", ""}},               {18, {"12.4", "-1.0", "2.3", "3.0", "3.9", "12.4"}},
    {19, {"", "", "6.9", "6.4", "", ""}},                  {20, {"", "", "10.9", "10.2", "", ""}},
};

}  // namespace kesta::test::loop_cableway_example
