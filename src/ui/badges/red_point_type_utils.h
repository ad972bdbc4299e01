// The badge types. The server keeps some and reports them; the client works the others out.
#pragma once

namespace r47::RedPointTypeUtils {

// In an ask, every type.
constexpr int None = 0;
// 0 in an ask means every type, so the types themselves start at 1 and none of them may take 0.
constexpr int WORLDTREND_REWARD = 1;
constexpr int WORLDTREND_ACTIVE = 2;
constexpr int FAMOUS_NUM = 100;
// Not to be confused with RedPointManager::ActivityEscortNum, which is 2 and names a row of the
// Activity table; the badge type 2 is WORLDTREND_ACTIVE.
constexpr int ESCORT_NUM = 101;
constexpr int ESCORT_GANG = 102;
constexpr int WAIDI_EVENT = 103;
constexpr int CITY_ZF = 104;
constexpr int WF_CHALLENGE = 105;
constexpr int GANG_QUESTS = 1001;
constexpr int GANG_BOSS = 1002;
constexpr int GANG_SALRY = 1003;
constexpr int GANG_APPLY = 1004;
constexpr int GANG_CANUP = 1005;
constexpr int GANG_KEJI = 1006;
constexpr int GangHelp = 1007;
constexpr int EVERY_SGIN = 2001;
constexpr int DIAL_DARM = 2002;
constexpr int BANDIT = 2003;
constexpr int PRAY = 2004;
constexpr int QIUXIANRUOKE = 2005;
constexpr int LEIJI_CHONGZHI = 2006;
constexpr int XIAOFEI_YOULI = 2007;
constexpr int YUE_KA = 2008;
constexpr int SEVEN_TAR = 2009;
constexpr int WELLBEING = 2010;
constexpr int FUND = 2011;
constexpr int ZCJB = 2012;
constexpr int GCYL = 2013;
constexpr int GUANZHI_FL = 3001;
constexpr int GUANZHI_UP = 3002;
constexpr int DAILY_RECHARGE = 3003;
constexpr int Military = 4001;
// One zero apart from DAILY_RECHARGE, which is 3003. Records are looked up by the plain number, so
// a slip between the two would compile and reach the other badge.
constexpr int GUANZHI_BTN = 30003;
constexpr int ActivityMainBtn = 30100;
constexpr int HeroMainBtn = 30200;
constexpr int ItemMainBtn = 30300;
constexpr int GangMainBtn = 30400;
constexpr int MailMainBtn = 30500;
constexpr int QuestMainBtn = 30600;
// The ten from here to 30610 are numbered on from QuestMainBtn, 30600, without a gap; 30611 is the
// next free number.
constexpr int QuestMain = 30601;
constexpr int QuestRandom = 30602;
constexpr int QuestDaily = 30603;
constexpr int AchieveArmy = 30604;
constexpr int AchieveDevelop = 30605;
constexpr int AchieveAssistant = 30606;
constexpr int Achieve = 30607;
constexpr int QuestTeam = 30608;
constexpr int QuestCity = 30609;
constexpr int QuestGang = 30610;
constexpr int VipMainBtn = 30700;
constexpr int TalkBtn = 30900;
constexpr int WorldTrend = 31000;
constexpr int ActivityOutBtn = 31100;
constexpr int DailyActivity = 31200;
constexpr int TimeLimitActivity = 31300;
// The last digit runs with the number in the name, so 31400 + 3 is SevenDay_3. The run has to stay
// unbroken for such a sum to hold.
constexpr int SevenDay_1 = 31401;
constexpr int SevenDay_2 = 31402;
constexpr int SevenDay_3 = 31403;
constexpr int SevenDay_4 = 31404;
constexpr int SevenDay_5 = 31405;
constexpr int SevenDay_6 = 31406;
constexpr int SevenDay_7 = 31407;
constexpr int WishPool = 32000;
constexpr int Playing = 33001;
constexpr int FreeFund = 33002;
constexpr int TimeLimitEnerge = 100020;
// Six digits, unlike the other buttons' 30xxx.
constexpr int VipItemBtn = 307001;

}  // namespace r47::RedPointTypeUtils
