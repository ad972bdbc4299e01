-- A window that exists only as a script and a template: it leafs through the sayings it is given.

local Almanac = {}
hot.AlmanacWindow = Almanac

function Almanac:Init(behaviour)
  local widgets = r47.Component(behaviour:node(), "HotSceneObjects").objs
  self.saying = r47.Component(widgets[1], "Label")
  self.page = r47.Component(widgets[2], "Label")
end

function Almanac:DynamicCall(sayings)
  self.sayings = sayings
  self:Show(1)
end

function Almanac:OnNext()
  self:Show(self.index % #self.sayings + 1)
end

function Almanac:Show(index)
  self.index = index
  self.saying.text = self.sayings[index]
  self.page.text = index .. " / " .. #self.sayings
end
