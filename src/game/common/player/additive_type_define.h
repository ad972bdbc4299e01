// The kinds of bonus that the server totals for the player, by the ids that features ask about.
// The suffixes D, Q, G and Qi name the soldier kinds 1 to 4, so kind k reads `MakesoldNumD + k -
// 1`.
#pragma once

namespace r47::AdditiveTypeDefine {

// The same number as the default `Type` of BuffData, so a BuffData that nobody filled in carries
// this id.
inline constexpr int AdditiveNull = 0;
inline constexpr int AttarmyNum = 1;
inline constexpr int SpyonlvNum = 2;
// Flat: seconds of building or research that may be finished for free.
inline constexpr int BuildFreeTime = 3;
inline constexpr int KejiFreeTime = 4;
inline constexpr int BuildNum = 5;
inline constexpr int TiliMax = 6;
inline constexpr int JingliMax = 7;
inline constexpr int Tianfu = 8;
inline constexpr int MapShc = 9;
inline constexpr int BuffProtect = 10;

// The ids are the keys under which BuffManager files what the server sends. They have to match the
// server's numbers, so a constant can be renamed freely but not renumbered.
inline constexpr int GangUnitnum = 101;
inline constexpr int GangHelpnum = 102;
inline constexpr int GangHelpHonor = 103;
inline constexpr int GangHelpTimejz = 104;
// The ids jump from 104 to 108 here, so this group cannot be walked by adding offsets.
inline constexpr int GangHelpMaxnum = 108;
inline constexpr int GangHelpTimekj = 109;
inline constexpr int JingliItemNum = 110;
inline constexpr int TiliItemNum = 111;
inline constexpr int CaptiveNum = 112;
inline constexpr int ChangeAvatar = 113;
inline constexpr int LoginrewardAdd = 114;
inline constexpr int ChallengeBuyTime = 115;
inline constexpr int GodswarBuyTime = 116;
inline constexpr int PersonEscortTime = 117;
inline constexpr int PersonRobTime = 118;
inline constexpr int MarketZhpRefresh = 119;
inline constexpr int MarketTjpRefresh = 120;
inline constexpr int MarketVipBuytime = 121;
inline constexpr int PkBuytime = 122;
inline constexpr int PkFighttime = 123;

inline constexpr int JijieSpeed = 151;

inline constexpr int ProduceFood = 201;
inline constexpr int ProduceWood = 202;
inline constexpr int ProduceStone = 203;
inline constexpr int ProduceIron = 204;
inline constexpr int GatherFood = 205;
inline constexpr int GatherWood = 206;
inline constexpr int GatherStone = 207;
inline constexpr int GatherIron = 208;
// The four soldier kinds must stay adjacent and in this order for the offset to work: kind 3 reads
// 209 + 3 - 1 = 211, MakesoldNumG.
inline constexpr int MakesoldNumD = 209;
inline constexpr int MakesoldNumQ = 210;
inline constexpr int MakesoldNumG = 211;
inline constexpr int MakesoldNumQi = 212;
// The same row of four for times: kind 4 reads 213 + 4 - 1 = 216. MakesoldTime at 217 lies just
// past the row, so a kind of 5 would read it without any error.
inline constexpr int MakesoldTimeD = 213;
inline constexpr int MakesoldTimeQ = 214;
inline constexpr int MakesoldTimeG = 215;
inline constexpr int MakesoldTimeQi = 216;
inline constexpr int MakesoldTime = 217;
inline constexpr int MakesoldUse = 218;
inline constexpr int TimeBuild = 219;
inline constexpr int TimeScience = 220;
inline constexpr int UseBuild = 221;
inline constexpr int UseScience = 222;
inline constexpr int WarehouseMax = 223;
inline constexpr int HospitalMax = 224;
inline constexpr int AttarmySp = 225;
inline constexpr int AttarmyWeight = 226;
inline constexpr int HospitalTime = 227;
inline constexpr int WallrepairTime = 228;
inline constexpr int ArmyhellpSpeed = 229;
inline constexpr int MakeeuqipTime = 230;
inline constexpr int ExpAdd = 231;
// Carries no kind suffix and lies apart from its row at 209 to 212, so no kind offset reaches it.
inline constexpr int MakesoldNum = 232;
inline constexpr int ProduceCopper = 233;
inline constexpr int Produce = 234;
inline constexpr int SoldFoodneed = 235;
inline constexpr int ResTimelong = 236;
// The final d is the suffix of kind 1, not part of the word: 237 to 240 are the four kinds of
// MakesoldUse, which itself is 218.
inline constexpr int MakesoldUsed = 237;
inline constexpr int MakesoldUseq = 238;
inline constexpr int MakesoldUseg = 239;
inline constexpr int MakesoldUseqi = 240;
inline constexpr int Gather = 241;

// This block and the DefSold block share one layout, eleven ids apart: AttSold 306 and DefSold
// 317, AttSoldQibInt 316 and DefSoldQibInt 327. An id added to one shifts the pairing unless the
// other gets it too.
inline constexpr int AttSold = 306;
inline constexpr int AttSoldAtn = 307;
inline constexpr int AttSoldInt = 308;
// From here each kind takes two ids, Atn and then Int, so the step is 2 and not 1: the third pair
// starts at 309 + 2 * 2 = 313, AttSoldGbAtn.
inline constexpr int AttSoldDbAtn = 309;
inline constexpr int AttSoldDbInt = 310;
inline constexpr int AttSoldQbAtn = 311;
inline constexpr int AttSoldQbInt = 312;
inline constexpr int AttSoldGbAtn = 313;
inline constexpr int AttSoldGbInt = 314;
inline constexpr int AttSoldQibAtn = 315;
inline constexpr int AttSoldQibInt = 316;
inline constexpr int DefSold = 317;
inline constexpr int DefSoldAtn = 318;
inline constexpr int DefSoldInt = 319;
inline constexpr int DefSoldDbAtn = 320;
inline constexpr int DefSoldDbInt = 321;
inline constexpr int DefSoldQbAtn = 322;
inline constexpr int DefSoldQbInt = 323;
inline constexpr int DefSoldGbAtn = 324;
inline constexpr int DefSoldGbInt = 325;
inline constexpr int DefSoldQibAtn = 326;
inline constexpr int DefSoldQibInt = 327;
inline constexpr int HpSold = 328;
// Here each kind has a single id again, so the step is back to 1: 329 to 332.
inline constexpr int HpSoldDb = 329;
inline constexpr int HpSoldQb = 330;
inline constexpr int HpSoldGb = 331;
inline constexpr int HpSoldQib = 332;
inline constexpr int PoHuai = 333;

inline constexpr int AttAtn = 500;
inline constexpr int AttInt = 501;
inline constexpr int DefAtn = 502;
inline constexpr int DefInt = 503;
// Strength to Leader, 504 to 508, set an order that the Wl, Fs and Jh groups repeat at distances
// of 11, 16 and 21. Leader 508 thus has LeaderWl 519, LeaderFs 524 and LeaderJh 529.
inline constexpr int Strength = 504;
inline constexpr int Intellect = 505;
inline constexpr int Endurance = 506;
inline constexpr int Physical = 507;
inline constexpr int Leader = 508;
inline constexpr int Troop = 509;
inline constexpr int Critical = 510;
inline constexpr int CriticalHurt = 511;
inline constexpr int CriticalBreak = 512;
inline constexpr int Parry = 513;
// Nothing in the client reads these seven; they fill the ids between Parry and IntellectFs.
inline constexpr int HurtHero = 514;
inline constexpr int StrengthWl = 515;
inline constexpr int IntellectWl = 516;
inline constexpr int EnduranceWl = 517;
inline constexpr int PhysicalWl = 518;
inline constexpr int LeaderWl = 519;
inline constexpr int StrengthFs = 520;
inline constexpr int IntellectFs = 521;
inline constexpr int EnduranceFs = 522;
inline constexpr int PhysicalFs = 523;
inline constexpr int LeaderFs = 524;
inline constexpr int StrengthJh = 525;
inline constexpr int IntellectJh = 526;
inline constexpr int EnduranceJh = 527;
inline constexpr int PhysicalJh = 528;
inline constexpr int LeaderJh = 529;

inline constexpr int ArmySpeed = 600;
inline constexpr int InjuredRate = 601;
inline constexpr int ArmyHurt = 602;
inline constexpr int ArmyBehurt = 603;

}  // namespace r47::AdditiveTypeDefine
