// The land of the sample world map, worked out cell by cell from a seed: mountains and rivers that
// block, lakes with their shores, forests, hills and plains. The packer writes the map's data from
// it, and the stand-in server asks it where there is room for a city or a monster. It needs nothing
// but the standard library, so that both can build it.
#pragma once

#include <cmath>
#include <cstdint>

namespace r47::WorldTerrain {

enum class Land : std::uint8_t { Sea, Lake, River, Shore, Plain, Field, Forest, Hill, Mountain };

// The playable square and its border.
constexpr int Side = 512;
constexpr int Border = 20;

inline std::uint32_t Hash(int x, int y, std::uint32_t seed) {
    std::uint32_t h = seed * 0x9E3779B1U ^ static_cast<std::uint32_t>(x) * 0x85EBCA77U ^
                      static_cast<std::uint32_t>(y) * 0xC2B2AE3DU;
    h ^= h >> 15U;
    h *= 0x2C1B3C6DU;
    h ^= h >> 12U;
    h *= 0x297A2D39U;
    h ^= h >> 15U;
    return h;
}

// From 0 to 1.
inline float Random(int x, int y, std::uint32_t seed) {
    return static_cast<float>(Hash(x, y, seed) & 0xFFFFFFU) / static_cast<float>(0xFFFFFF);
}

inline float Smooth(float t) { return t * t * (3 - 2 * t); }

inline float ValueNoise(float x, float y, std::uint32_t seed) {
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const float tx = Smooth(x - fx);
    const float ty = Smooth(y - fy);
    const float a = Random(ix, iy, seed);
    const float b = Random(ix + 1, iy, seed);
    const float c = Random(ix, iy + 1, seed);
    const float d = Random(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// Octaves of noise, from 0 to 1.
inline float Fractal(float x, float y, std::uint32_t seed, int octaves) {
    float sum = 0;
    float weight = 0;
    float amplitude = 1;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += ValueNoise(x, y, seed + static_cast<std::uint32_t>(octave) * 101U) * amplitude;
        weight += amplitude;
        amplitude *= 0.5F;
        x *= 2.03F;
        y *= 2.03F;
    }
    return sum / weight;
}

// The height of the land at a cell of map coordinates, from 0 (sea) up: a country that falls to
// the sea at its edges and rises into two ranges.
inline float Height(int x, int y, std::uint32_t seed, int side = Side) {
    const float u = static_cast<float>(x) / static_cast<float>(side);
    const float v = static_cast<float>(y) / static_cast<float>(side);
    float height = Fractal(u * 7, v * 7, seed, 5);
    // The ranges run across the country as ridges.
    const float ridge = 1 - std::abs(Fractal(u * 3 + 11, v * 3 + 7, seed + 7, 3) * 2 - 1);
    height = height * 0.7F + ridge * ridge * 0.45F;
    // The coast: towards the edges of the square the land sinks.
    const float edge = std::min(std::min(u, 1 - u), std::min(v, 1 - v));
    height -= std::max(0.0F, 0.08F - edge) * 4.5F;
    return height;
}

// A square of another side has the same country, drawn smaller.
inline Land At(int x, int y, std::uint32_t seed, int side = Side) {
    if (x < 0 || y < 0 || x >= side || y >= side) {
        return Land::Sea;
    }
    const float height = Height(x, y, seed, side);
    if (height < 0.2F) {
        return Land::Sea;
    }
    const float u = static_cast<float>(x) / static_cast<float>(side);
    const float v = static_cast<float>(y) / static_cast<float>(side);
    // Rivers follow the zero lines of a slow noise, and stop in the mountains.
    const float river = std::abs(Fractal(u * 4 + 3, v * 4 + 5, seed + 31, 3) - 0.5F);
    if (river < 0.009F && height < 0.66F) {
        return Land::River;
    }
    if (height < 0.3F) {
        return Fractal(u * 20, v * 20, seed + 53, 2) < 0.42F ? Land::Lake : Land::Shore;
    }
    if (height < 0.33F) {
        return Land::Shore;
    }
    if (height > 0.71F) {
        return Land::Mountain;
    }
    if (height > 0.64F) {
        return Land::Hill;
    }
    const float wood = Fractal(u * 9 + 17, v * 9 + 2, seed + 71, 4);
    if (wood > 0.6F) {
        return Land::Forest;
    }
    if (wood < 0.36F && Fractal(u * 40, v * 40, seed + 91, 2) > 0.55F) {
        return Land::Field;
    }
    return Land::Plain;
}

// Mountains and water block a march and a city; the rest is open.
inline bool Blocks(Land land) {
    return land == Land::Sea || land == Land::Lake || land == Land::River || land == Land::Mountain;
}

// The cell's state of the map's logic layer: 0 open, 1 a mountain, 2 water.
inline int LogicState(Land land) {
    if (land == Land::Mountain) {
        return 1;
    }
    return Blocks(land) ? 2 : 0;
}

}  // namespace r47::WorldTerrain
