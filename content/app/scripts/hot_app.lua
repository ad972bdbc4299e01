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
-- TODO(army): OpenWikiByGroupName(groupName).
