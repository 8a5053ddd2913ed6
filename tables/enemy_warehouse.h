#pragma once
// One enemy of the enemy table ("CsvLoad/EnemyWarehouse"); the spawner picks
// a row by the hero's level band. Fields are named exactly like the columns.

#include <string>

#include "tables/table_column.h"

struct EnemyWarehouse {
    int ID = 0;
    /// Picture "EnemySprites/" + Sprite, animation "EnemySprites/EnemyAnims/" + Sprite.
    std::string Sprite;
    /// The enemy's level; it enters the hero's damage formula.
    int Level = 0;
    float HP = 0;
    float Def = 0;
    float Rate = 0;
    /// Before the enemy-attack buff multiplies it.
    float Atk = 0;
    /// Shown in the enemy panel; "Quobble开发者" marks the developer boss.
    std::string EnemyName;
    /// Local position and uniform scale of the enemy picture.
    float V3OffsetX = 0;
    float V3OffsetY = 0;
    float Scale = 0;

    /// The 11 columns: header text, parse rule, field.
    static const TableColumns<EnemyWarehouse>& Columns();
};
