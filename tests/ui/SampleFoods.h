#pragma once

#include "masters/StartFolder.h"

// Six foods of the food master, enough for the searches by code and by
// name to have something to choose between: three pork cuts, two with ロース.
inline void addSampleFoods(const StartFolder& folder)
{
    const char* foods[][2] = {
        {"01001", "アマランサス　玄穀"},
        {"01002", "アワ　精白粒"},
        {"06061", "キャベツ　結球葉　生"},
        {"11123", "ブタ　大型種　ロース　脂身ツキ　生"},
        {"11124", "ブタ　大型種　ロース　赤肉　焼キ"},
        {"11140", "ブタ　大型種　ヒレ　赤肉　生"},
    };
    for (const auto& f : foods)
        folder.dataSql(QStringLiteral("INSERT INTO SyokuM (Syoku_ID, SyokuMei) VALUES (?, ?)"),
                       {QString::fromUtf8(f[0]), QString::fromUtf8(f[1])});
}
