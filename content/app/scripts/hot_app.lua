-- The scripts' entry point, and the functions that the client asks for by name.

hot.HotApp = {}

function hot.HotApp.Init()
  r47.Override("GameController.HotFixTest", function() return true end)
  return true
end

hot.HotUtils = hot.HotUtils or {}

-- A skill's description: its text with the hero's strength ("sh") and intellect ("zl") in its
-- formulas.
function hot.HotUtils.GetSkillDes(skill, hero, strength, intellect, onError)
  return r47.RenderSkillLisp(r47.Text(skill.descriptionId), strength, intellect, 0)
end

-- The world map's picture of a lord's city in a skin: "Map_1010" for the plain city, then one a
-- skin.
function hot.HotUtils.GetCitySkinById(skinId)
  return "Map_" .. (1010 + skinId)
end

-- A go button's jump of the kind "hot": the live game's scripts run an operation of that name; the
-- sample's open the window that it names, over the one below.
function hot.HotUtils.HotQuestsQuickOpen(name, parameters)
  if name ~= nil and name ~= "" then
    r47.OpenWindow(name, true, 1)
  end
end

-- The help pages of OpenWikiByGroupName(groupName) are the live game's own scripts; the sample
-- has none, so the drill ground's help button does nothing here.
