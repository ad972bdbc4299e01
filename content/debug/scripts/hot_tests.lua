-- What the developers' console asks of the scripts to see that they run: a configuration read, a
-- message made, a window of their own, and a command line handed to them.

hot.HotApp = hot.HotApp or {}

-- A text of the language file, read through the client.
function hot.HotApp.TestJson()
  r47.Log("TestJson: " .. r47.Text(228020))
end

function hot.HotApp.TestMes()
  r47.Log("TestMes: the scripts run")
end

hot.HotTestInvoke = hot.HotTestInvoke or {}

function hot.HotTestInvoke.HotCmd(cmd)
  r47.Log("HotCmd: " .. cmd)
end

-- The window that the console opens to see that a window can be the scripts' own: it shows the
-- texts that it is handed, one a line.
local TestWindow = {}
hot.TestWindow = TestWindow

function TestWindow:Init(behaviour)
  local widgets = r47.Component(behaviour:node(), "HotSceneObjects").objs
  self.lines = r47.Component(widgets[1], "Label")
end

function TestWindow:DynamicCall(texts)
  self.lines.text = table.concat(texts, "\n")
end
