-- The scripts' entry point, and the functions that the client asks for by name.

hot.HotApp = {}

function hot.HotApp.Init()
  r47.Override("GameController.HotFixTest", function() return true end)
  return true
end

hot.HotUtils = hot.HotUtils or {}

-- TODO(heroes): GetSkillDes(skill, hero, strength, intellect, onError).
-- TODO(world): GetCitySkinById(skinId).
-- TODO(quests): HotQuestsQuickOpen(name, parameters).
-- The help pages of OpenWikiByGroupName(groupName) are the live game's own scripts; the sample
-- has none, so the drill ground's help button does nothing here.
